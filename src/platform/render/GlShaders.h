#pragma once
// The GLSL 3.30 sources of the renderer's passes.
#include <string>

namespace ff::shaders {

// The source with `#define name 1` after its version line, for the variants of a program.
std::string WithDefine(const char* source, const char* name);

// Solids lit by the sun (wrapped diffuse), hemispheric ambient, a rim light, and distance fog.
// As given, everything is worked out per vertex; with SHADOW_MAP the sun's light is also
// shadow-mapped, and the shadow and the fog are applied per pixel.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Depth only, from the sun.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// A gradient sky with a glow around the sun, over a grid that covers the screen.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Camera-facing soft dots (particles).
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
// Soft dark discs lying on the ground (blob shadows); drawn with the billboard fragment shader.
extern const char* const kBlobVertex;
// User interface: panels as coloured triangles (their shape is in the geometry, UiPanelMesh),
// and tinted text, as separate programs so that each pixel runs only the work of its kind.
extern const char* const kUiVertex;
extern const char* const kUiPanelVertex;
extern const char* const kUiPanelFragment;
extern const char* const kUiShapedPanelFragment;
extern const char* const kUiTextFragment;
extern const char* const kUiPictureFragment;

}  // namespace ff::shaders
