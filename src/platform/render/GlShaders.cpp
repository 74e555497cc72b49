/*
 * Holds the GLSL sources of the renderer's programs, as vertex and fragment stages tied together
 * by the names of their in and out variables; the attribute locations are fixed here and the
 * vertex buffers must match them. The lit pair has two forms, and WithDefine must add SHADOW_MAP
 * to both stages or to neither: the plain form passes on one finished colour, the other passes
 * separate lit and unlit parts for the fragment stage to combine. The billboard fragment stage
 * also serves the discs on the ground. Renaming a uniform here means renaming it where the program
 * lists and sets it.
 */
#include "platform/render/GlShaders.h"

namespace ff::shaders {

// Everything blended over the scene (particles, blob shadows, the interface) comes out of its
// shader with the colour already multiplied by its opacity and is blended with a source factor
// of one, (1, 1 - alpha) to paint over and (1, 1) to add light: a software rasteriser blends
// that faster than with alpha as the source factor. Both keep an opaque target's alpha at 1.

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmission;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSkyTop;
uniform vec3 uGround;
uniform vec3 uRimColor;
uniform float uRimStrength;
uniform vec3 uFogColor;
uniform vec2 uFog;  // metres from the eye where fog begins and where it hides everything
#ifdef SHADOW_MAP
// How far into the fog, 0 where it begins and 1 where it hides everything, unclamped: linear in
// the view depth, so interpolating it is exact for every pixel of a long wall or the street.
out float vFog;
#endif
#ifdef SHADOW_MAP
out vec3 vUnlit;   // ambient, rim and emission: what the sun's shadow does not touch
out vec3 vSunlit;  // the sun's share, scaled by the shadow in the fragment shader
out vec4 vLightSpace;
out float vFacing;
#else
// Solids are opaque, so only the colour is carried: every value a vertex passes on costs a
// software rasteriser work for each triangle and each block of pixels.
out vec3 vColor;
#endif
// The fog's ramp, eased at both ends.
float FogAmount(float depth) {
    float f = clamp(depth, 0.0, 1.0);
    return f * f * (3.0 - 2.0 * f);
}
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // For a rotation times a scale, dividing by the squared scale undoes the scale's skew of normals.
    mat3 m = mat3(aModel);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / scale2));
    vec3 toLight = -uLightDir;
    vec3 toEye = normalize(uEye - world.xyz);
    // Lit per vertex: the solids are smooth and small on screen, and software rasterisers shade
    // every pixel on the CPU, so the fragment shader is kept to fog and the optional shadow lookup.
    float wrap = clamp((dot(n, toLight) + 0.25) / 1.25, 0.0, 1.0);
    vec3 ambient = uAmbient * mix(uGround, uSkyTop, n.y * 0.5 + 0.5) * 1.6;
    float rimBase = 1.0 - max(dot(n, toEye), 0.0);
    // Up-facing surfaces (the street, roofs) get none: the rim is for silhouettes.
    float rim = rimBase * rimBase * rimBase * uRimStrength * clamp(1.0 - n.y, 0.0, 1.0);
    vec3 unlit = aColor.rgb * (ambient + uLightColor * wrap * 0.25) + uRimColor * rim * 0.4 + aEmission.rgb;
    vec3 sunlit = aColor.rgb * uLightColor * wrap * 0.75 + uRimColor * rim * 0.6;
    gl_Position = uViewProj * world;
    float fogDepth = (gl_Position.w - uFog.x) / max(uFog.y - uFog.x, 0.001);
#ifdef SHADOW_MAP
    vUnlit = unlit;
    vSunlit = sunlit;
    vFacing = dot(n, toLight);
    vLightSpace = uLightViewProj * world;
    vFog = fogDepth;
#else
    // Solids are small, and scenery is drawn in pieces, so the vertices lie close enough together
    // to carry the fog too, and the fragment shader only writes the colour.
    vColor = mix(unlit + sunlit, uFogColor, FogAmount(fogDepth));
#endif
}
)";

// The shadow scales only vSunlit, so a fully shadowed pixel still shows vUnlit, which holds the
// ambient light and a quarter of the wrapped sunlight. Shadow returns 1, fully lit, for points
// outside the map's square or past its far end, where there is no depth to compare. The bias keeps
// a surface from shadowing itself and grows as it turns from the sun: with vFacing 1 it is the
// floor of 0.0008, with 0.5 it is 0.00125 and with 0 it is 0.0025. The fog curve must stay the
// same as FogAmount in the vertex stage, or the two forms would fog differently.
const char* const kLitFragment = R"(#version 330 core
#ifdef SHADOW_MAP
in float vFog;
uniform vec3 uFogColor;
#endif
#ifdef SHADOW_MAP
in vec3 vUnlit;
in vec3 vSunlit;
in vec4 vLightSpace;
in float vFacing;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
#else
in vec3 vColor;
#endif
// Opaque: the target's alpha stays 1, so screenshots show what the window shows.
out vec4 fragColor;

#ifdef SHADOW_MAP
float Shadow() {
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = max(0.0025 * (1.0 - vFacing), 0.0008);
    // Two filtered taps (each a 2 x 2 comparison) soften the edge at little cost.
    vec2 o = vec2(0.75 * uShadowTexel, 0.35 * uShadowTexel);
    return 0.5 * (texture(uShadowMap, vec3(p.xy + o, p.z - bias)) + texture(uShadowMap, vec3(p.xy - o, p.z - bias)));
}
#endif

#ifdef SHADOW_MAP
vec3 Fogged(vec3 color) {
    // With the shadow looked up per pixel, the fog is worked out there too.
    float f = clamp(vFog, 0.0, 1.0);
    return mix(color, uFogColor, f * f * (3.0 - 2.0 * f));
}
#endif

void main() {
    // Software rasterisers run both sides of a branch for every pixel, so what a variant does not
    // need is left out of its program rather than skipped at run time.
#ifdef SHADOW_MAP
    fragColor = vec4(Fogged(vUnlit + vSunlit * Shadow()), 1.0);
#else
    fragColor = vec4(vColor, 1.0);
#endif
}
)";

// Makes a variant of a shader by switching on one of its #ifdef blocks. GLSL wants #version ahead
// of everything but comments and blank space, so the define goes in as the second line: "#version
// 330 core", then "#define SHADOW_MAP 1", then the rest. The result is a new string, so a c_str()
// taken from it is good only while that string lives; passing it straight to the GlProgram
// constructor is enough, as compiling happens inside that call.
std::string WithDefine(const char* source, const char* name) {
    const std::string text = source;
    // This counts on the #version line being the first one, so the raw strings must open with it
    // directly after the bracket, with no line break between.
    const size_t afterVersion = text.find('\n') + 1;
    return text.substr(0, afterVersion) + "#define " + name + " 1\n" + text.substr(afterVersion);
}

// Takes the position and model matrix from the same locations as kLitVertex, so both can draw from
// the same kind of instance records; the matrix fills locations 2 to 5. The position must be
// worked out as vLightSpace is there, or the stored depths would not match those compared later.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPosition, 1.0); }
)";

// Nothing to write: the depth is stored without the fragment stage's help, and the shadow map
// needs no colour.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// The view direction is the far point minus the eye, with both sides multiplied by farP.w instead
// of dividing by it; the sign then undoes the flip a negative w would cause. Both halves of the
// gradient give uSkyHorizon at up = 0, so they meet without a seam; the top colour is reached at
// up = 0.75 and the bottom one at -0.25. The glow is the eighth power of the cosine to the sun:
// straight at it adds 0.18 of the light's colour, while a cosine of 0.9 adds about 0.077.
const char* const kSkyVertex = R"(#version 330 core
layout(location = 0) in vec2 aScreen;  // a point of the grid over the screen, -1..1
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
out vec3 vColor;
void main() {
    vec4 farP = uInvViewProj * vec4(aScreen, 1.0, 1.0);
    vec3 dir = normalize((farP.xyz - uEye * farP.w) * sign(farP.w));
    // The gradient and the broad glow around the sun change slowly across the screen, so they
    // are worked out at the grid's points and blended between them: a software rasteriser then
    // does no more per sky pixel than write a colour.
    float up = dir.y;
    vec3 color = up > 0.0 ? mix(uSkyHorizon, uSkyTop, pow(smoothstep(0.0, 0.75, up), 0.7))
                          : mix(uSkyHorizon, uSkyBottom, smoothstep(0.0, 0.25, -up));
    float sun = max(dot(dir, -uLightDir), 0.0);
    float s2 = sun * sun, s4 = s2 * s2;
    vColor = color + uLightColor * (s4 * s4 * 0.18);
    // On the far plane: drawn after the solids, the depth test skips every pixel they cover.
    gl_Position = vec4(aScreen, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// The corner is added after the view transform, so the quad faces the camera whichever way it
// turns, and its depth is that of its centre. The size is a full width, hence the half: a size of
// 2 moves a corner of 1 by 1 metre.
const char* const kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec4 viewPos = uView * vec4(aCentreSize.xyz, 1.0);
    viewPos.xy += aCorner * aCentreSize.w * 0.5;
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uProjection * viewPos;
}
)";

// Draws a soft round dot whatever the outline: full out to 0.35 of the radius and gone at 1, so a
// square's corners stay clear. At r = 0.675, halfway down the fade, an opacity of 0.8 becomes 0.4.
// The colour is clamped before it is multiplied, so a value above 1 cannot make the faded rim
// brighter than its opacity allows.
const char* const kBillboardFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.35, 1.0, r));
    fragColor = vec4(clamp(vColor.rgb, 0.0, 1.0) * a, a);
}
)";

// Lays the shape flat, with the corner's y running along the world's z. Here the fourth component
// is a radius and is not halved, unlike in kBillboardVertex. Inputs and outputs otherwise match
// that shader, which lets the same batch class and kBillboardFragment serve both.
const char* const kBlobVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    // A hair above the ground, so the disc never fights the ground for depth.
    vec3 world = aCentreSize.xyz + vec3(aCorner.x * aCentreSize.w, 0.02, aCorner.y * aCentreSize.w);
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Stretches a unit quad over uRect, which holds the lowest and highest corner in pixels, with y
// growing upwards: on a screen 800 wide, x = 200 lands at 200 / 800 * 2 - 1 = -0.5. The v
// coordinate is flipped so that the first row of a texture's data appears at the top. The text and
// picture stages read vUv; the shaped panel reads vPixel and measures its distance to the rounded
// edge from it, so uRect must be the same in both of its stages.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
uniform vec2 uScreen;
out vec2 vPixel;
out vec2 vUv;
void main() {
    vPixel = mix(uRect.xy, uRect.zw, aCorner);
    vUv = vec2(aCorner.x, 1.0 - aCorner.y);
    gl_Position = vec4(vPixel / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The triangles arrive already placed in pixels and carry their own colours, so panels that differ
// in place or colour need no uniform changed between them. The mapping to the screen must stay the
// same as in kUiVertex, or panels would drift from the text and pictures drawn on them.
const char* const kUiPanelVertex = R"(#version 330 core
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec4 aColor;
uniform vec2 uScreen;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPixel / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The shape, outline, fill and sheen are in the triangles and their colours.
const char* const kUiPanelFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
// The sheen can lift a colour past 1, which the target would have clamped.
void main() { fragColor = vec4(min(vColor.rgb, 1.0) * vColor.a, vColor.a); }
)";

// A panel worked out per pixel, for a panel whose body fades from its edges inward (a vignette),
// which its triangles' colours cannot carry.
const char* const kUiShapedPanelFragment = R"(#version 330 core
in vec2 vPixel;
uniform vec4 uRect;
uniform vec4 uColor;
uniform vec4 uOutlineColor;
uniform vec3 uShape;  // corner radius, outline width, fill
uniform float uEdgeFade;  // above 0: full at the edges, clear this far in
out vec4 fragColor;
void main() {
    vec2 size = uRect.zw - uRect.xy;
    vec2 centre = (uRect.xy + uRect.zw) * 0.5;
    float radius = min(uShape.x, min(size.x, size.y) * 0.5);
    vec2 q = abs(vPixel - centre) - size * 0.5 + radius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float inside = clamp(0.5 - d, 0.0, 1.0);
    float filled = vPixel.x <= uRect.x + size.x * uShape.z ? 1.0 : 0.0;
    // A gentle top-to-bottom sheen keeps flat panels from looking flat.
    float t = (vPixel.y - uRect.y) / max(size.y, 1.0);
    vec4 body = vec4(uColor.rgb * mix(0.88, 1.1, t), uColor.a * filled);
    if (uEdgeFade > 0.0) {
        // Depth from the nearest edges, blended smoothly so the corners round off without seams.
        vec2 depth = max(size * 0.5 - abs(vPixel - centre), vec2(1e-3));
        float inward = depth.x * depth.y / length(depth);
        float clear = clamp(inward / uEdgeFade, 0.0, 1.0);
        body = vec4(uColor.rgb, body.a * (1.0 - clear) * (1.0 - clear));
    }
    // Without an outline the inner part is the whole panel and the mix is the body.
    float innerPart = uShape.y > 0.0 ? clamp(0.5 - (d + uShape.y), 0.0, 1.0) : 1.0;
    vec4 color = mix(uOutlineColor, body, innerPart);
    float alpha = color.a * inside;
    fragColor = vec4(min(color.rgb, 1.0) * alpha, alpha);
}
)";

// A line of text and its drop shadow in one pass: the text over the shadow, as drawing the
// shadow and then the text would blend them, at half the blending. The texture holds the text's
// coverage in red and the shadow's in green, pixel for pixel.
const char* const kUiTextFragment = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColor;
uniform vec4 uShadowColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec2 coverage = texture(uTexture, vUv).rg;
    float text = coverage.r * uColor.a;
    float shadow = coverage.g * uShadowColor.a * (1.0 - text);
    fragColor = vec4(uColor.rgb * text + uShadowColor.rgb * shadow, text + shadow);
}
)";

// A picture tinted by the image's colour; its own pixels are opaque.
const char* const kUiPictureFragment = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uTexture, vUv).rgb * uColor.rgb * uColor.a, uColor.a); }
)";

}  // namespace ff::shaders
