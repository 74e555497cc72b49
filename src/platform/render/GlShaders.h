#pragma once
// The GLSL 3.30 sources of the renderer's passes.
namespace ff::shaders {

// Solids lit by the sun (wrapped diffuse, shadow-mapped when asked), hemispheric ambient, a
// rim light, and distance fog.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Depth only, from the sun.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// A full-screen gradient sky with a glow around the sun.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Camera-facing soft dots (particles).
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
// Soft dark discs lying on the ground (blob shadows); drawn with the billboard fragment shader.
extern const char* const kBlobVertex;
// User interface: rounded panels with outline and fill, and tinted text.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace ff::shaders
