#pragma once
// The OpenGL 3.3 renderer: the sun's shadow map, a gradient sky, the lit solids, particles from
// the render queue, and the user interface on top. Needs a current OpenGL 3.3 core context
// (the Window makes one) for its whole life.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/DepthSlices.h"
#include "platform/render/GlBillboardBatch.h"
#include "platform/render/GlFramebuffer.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlShapeBuffers.h"
#include "platform/render/GlSky.h"
#include "platform/render/GlUiPainter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/SkyOcclusion.h"
#include "platform/render/UiDrawList.h"

namespace ff {

class Light;
class RenderSettings;
class SceneObject;

class GlRenderer : public Renderer {
public:
    static constexpr int kShadowMapSize = 1024;
    // The share of a frame's solid triangles handed to the rasteriser before the rest are
    // submitted: with a third, a quarter of the fight frames no longer take 3 ms longer, and the
    // fastest are 0.2 ms faster (a quarter or a half did less).
    static constexpr double kEarlyFlushShare = 1.0 / 3.0;

    GlRenderer();
    ~GlRenderer() override;

    void DrawToWindow(int width, int height) override;
    bool DrawToWindowIfChanged(int width, int height) override;
    void DrawOffscreen(int width, int height) override;
    RgbaImage ReadOffscreen() override;
    void Finish() override;

private:
    struct FrameLight;
    // Returns false, having drawn nothing, when asked to draw only a changed picture and the
    // picture is the last one drawn.
    bool DrawFrame(int width, int height, GLuint target, bool onlyIfChanged);
    bool Changed(const ViewSource& view, const FrameLight& light, int width, int height);
    static bool ParticlesAlive();
    void CollectRoots();
    FrameLight FindLight() const;
    void DrawShadows(const FrameLight& light);
    void DrawSky(const ViewSource& view, const FrameLight& light);
    void DrawSolids(const ViewSource& view, const FrameLight& light);
    void SetLitUniforms(const GlProgram& lit, const ViewSource& view, const FrameLight& light) const;
    void DrawBillboards(const ViewSource& view);
    void DrawBlobs(const ViewSource& view);
    void DrawPools(const ViewSource& view);
    void CollectParticles();
    // Uploads the items' instance records, for DrawRun to draw from.
    void UploadInstances(const std::vector<DrawItem>& items, GLuint buffer);
    // Draws items [first, end) of those uploaded, a draw per run of the same shape and detail.
    void DrawRun(const std::vector<DrawItem>& items, size_t first, size_t end, GLuint buffer,
                 bool cullPlanes);

    GlProgram _lit;
    GlProgram _litShadowed;
    GlProgram _shadow;
    GlProgram _billboard;
    GlProgram _blob;
    GlShapeBuffers _shapes;
    GlSky _sky;
    GlUiPainter _ui;
    GlFramebuffer _offscreen{GlFramebuffer::Kind::ColorAndDepth};
    GlFramebuffer _shadowMap{GlFramebuffer::Kind::ShadowMap};
    GLuint _emptyVao = 0;
    GLuint _visibleInstances = 0, _casterInstances = 0;
    std::vector<DrawInstance> _instanceScratch;  // kept between frames to spare allocations
    GlBillboardBatch _particles{GlBillboardBatch::Outline::Square};
    GlBillboardBatch _blobs{GlBillboardBatch::Outline::Octagon};
    GlBillboardBatch _pools{GlBillboardBatch::Outline::Octagon};
    std::vector<const SceneObject*> _roots;
    SceneDrawList _solids;
    SkyOcclusion _skyOcclusion;
    DepthSlices _depthSlices;
    bool _windowKeepsDepth = false;
    UiDrawList _uiList;
    Mat4 _lightViewProj{1};
    std::optional<std::uint64_t> _lastSignature;
};

}  // namespace ff
