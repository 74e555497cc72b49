#include "platform/render/GlRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/fx/ParticleSimulation.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlShaders.h"
#include "platform/render/LeadingComponent.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleBillboards.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace ff {
namespace {

constexpr std::initializer_list<const char*> kLitUniforms = {
    "uViewProj", "uLightViewProj", "uLightDir",    "uLightColor", "uAmbient", "uSkyTop",    "uGround",
    "uEye",      "uRimColor",      "uRimStrength", "uFogColor",   "uFog",     "uShadowMap", "uShadowTexel"};

// Of the sun's disc and its halo, across, per metre of distance (about 7 degrees).
constexpr float kSunDiscWidth = 0.12f;

Vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

}  // namespace

struct GlRenderer::FrameLight {
    Vec3 direction = glm::normalize(Vec3(0.4f, -0.8f, 0.45f));
    Vec3 color{1, 0.96f, 0.9f};
    Vec3 ambient{0.35f, 0.38f, 0.45f};
    ShadowMode shadows = ShadowMode::Blob;
    const RenderSettings& settings = Defaults();

    static const RenderSettings& Defaults() {
        static const RenderSettings defaults;
        return defaults;
    }
};

GlRenderer::GlRenderer()
    : _lit(shaders::kLitVertex, shaders::kLitFragment, kLitUniforms),
      _litShadowed(shaders::WithDefine(shaders::kLitVertex, "SHADOW_MAP").c_str(),
                   shaders::WithDefine(shaders::kLitFragment, "SHADOW_MAP").c_str(), kLitUniforms),
      _shadow(shaders::kShadowVertex, shaders::kShadowFragment, {"uLightViewProj"}),
      _billboard(shaders::kBillboardVertex, shaders::kBillboardFragment, {"uView", "uProjection"}),
      _blob(shaders::kBlobVertex, shaders::kBillboardFragment, {"uViewProj"}) {
    glGenVertexArrays(1, &_emptyVao);
    glGenBuffers(1, &_visibleInstances);
    glGenBuffers(1, &_casterInstances);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _windowKeepsDepth = renderer && DepthSlices::WindowKeepsDepth(renderer);
}

GlRenderer::~GlRenderer() {
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteBuffers(1, &_visibleInstances);
    glDeleteBuffers(1, &_casterInstances);
}

void GlRenderer::UploadInstances(const std::vector<DrawItem>& items, GLuint buffer) {
    _instanceScratch.clear();
    for (const DrawItem& item : items) _instanceScratch.push_back(item.instance);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // A fresh store each frame lets the driver keep drawing from last frame's while this one fills.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceScratch.size() * sizeof(DrawInstance)),
                 _instanceScratch.data(), GL_STREAM_DRAW);
}

void GlRenderer::DrawRun(const std::vector<DrawItem>& items, size_t first, size_t end, GLuint buffer,
                         bool cullPlanes) {
    for (size_t i = first + 1; i <= end; ++i) {
        if (i < end && items[i].shape == items[first].shape && items[i].detail == items[first].detail)
            continue;
        // Planes are seen from below too (a floor seen through a gap), so they are two-sided.
        const bool plane = items[first].shape == MeshShape::Plane;
        if (plane && !cullPlanes)
            glDisable(GL_CULL_FACE);
        _shapes.DrawInstanced(items[first].shape, items[first].detail, buffer, first, i - first);
        if (plane && !cullPlanes)
            glEnable(GL_CULL_FACE);
        first = i;
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawToWindow(int width, int height) {
    DrawFrame(width, height, 0, false);
}

void GlRenderer::DrawOffscreen(int width, int height) {
    _offscreen.Bind(width, height);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    DrawFrame(width, height, static_cast<GLuint>(bound), false);
}

RgbaImage GlRenderer::ReadOffscreen() {
    return _offscreen.Read();
}

void GlRenderer::Finish() {
    glFinish();
}

void GlRenderer::CollectRoots() {
    _roots.clear();
    if (Engine* engine = Engine::TryCurrent())
        engine->scenes().ForEachScene([&](Scene& scene) { _roots.push_back(&scene.root()); });
}

GlRenderer::FrameLight GlRenderer::FindLight() const {
    const RenderSettings* settings = FindLeading<RenderSettings>(_roots);
    FrameLight light{.settings = settings ? *settings : FrameLight::Defaults()};
    if (const Light* sun = FindLeading<Light>(_roots)) {
        light.direction = sun->Direction();
        light.color = Rgb(sun->color) * sun->intensity;
        light.ambient = Rgb(sun->ambient);
        light.shadows = sun->shadows;
    }
    return light;
}

void GlRenderer::CollectParticles() {
    Engine* engine = Engine::TryCurrent();
    if (const ParticleSimulation* particles = engine ? engine->GetSystem<ParticleSimulation>() : nullptr)
        ParticleBillboards::Push(*particles, _queue);
}

bool GlRenderer::DrawToWindowIfChanged(int width, int height) {
    return DrawFrame(width, height, 0, true);
}

bool GlRenderer::DrawFrame(int width, int height, GLuint target, bool onlyIfChanged) {
    CollectRoots();
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const std::optional<ViewSource> camera = _viewProvider ? _viewProvider(aspect) : std::nullopt;
    const ViewSource view = camera ? *camera : ViewSource::LookAt({0, 2, -10}, {0, 1, 0}, 50, aspect);
    const FrameLight light = FindLight();

    // The shadow volume: a box along the sun, around the ground the camera looks at.
    const Mat4 invView = glm::inverse(view.view);
    const Vec3 forward = glm::normalize(Vec3(invView[2]));
    const float reach = light.settings.shadowDistance;
    const Vec3 focus = view.position + forward * (reach * 0.45f);
    const Vec3 up = std::abs(light.direction.y) > 0.99f ? math::Forward : math::Up;
    const Mat4 lightView = glm::lookAtLH(focus - light.direction * reach * 2.0f, focus, up);
    const float half = reach * 0.6f;
    _lightViewProj = glm::orthoLH_NO(-half, half, -half, half, 0.1f, reach * 4.0f) * lightView;

    const float pixelsPerMetre = view.projection[1][1] * 0.5f * static_cast<float>(height);
    _solids.Collect(_roots, view.position, Frustum(view.projection * view.view), Frustum(_lightViewProj),
                    pixelsPerMetre);
    _uiList.Collect(_roots, Vec2(width, height));
    if (onlyIfChanged && !Changed(view, light, width, height))
        return false;
    if (light.shadows == ShadowMode::Mapped)
        DrawShadows(light);

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1);
    // Clearing obeys the write masks, which the last frame's passes may have left off.
    glDepthMask(GL_TRUE);
    if (camera) {
        // Seen through a camera, every pixel is a solid's or the sky's, so the colour needs no
        // clearing, and the depth only once every few frames.
        // Off-screen targets are our own and keep their depth; windows only on some drivers.
        if (target == 0 && !_windowKeepsDepth)
            _depthSlices.Restart();
        const DepthSlices::Frame slice = _depthSlices.Next(target, width, height);
        glDepthRange(slice.nearDepth, slice.farDepth);
        if (slice.clear)
            glClear(GL_DEPTH_BUFFER_BIT);
        DrawSolids(view, light);
        DrawPools(view);
        if (light.shadows == ShadowMode::Blob)
            DrawBlobs(view);
        DrawSky(view, light);
        CollectParticles();
        DrawBillboards(view);
        // Hands the stage to the rasteriser now: a software one then fills it on its threads while
        // this one lays out and uploads the interface.
        glFlush();
    } else {
        _depthSlices.Restart();
        glDepthRange(0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    _ui.Draw(_uiList.commands(), Vec2(width, height));

    _stats.solids = _solids.visible().size();
    _stats.shadowCasters = light.shadows == ShadowMode::Mapped ? _solids.shadowCasters().size() : 0;
    _stats.blobShadows = light.shadows == ShadowMode::Blob ? _solids.blobs().size() : 0;
    _stats.lightPools = _solids.pools().size();
    _stats.skyCellsCovered = _skyOcclusion.coveredCount();
    _stats.culled = _solids.culled();
    _stats.tooSmall = _solids.tooSmall();
    _stats.uiCommands = _uiList.commands().size();
    _stats.billboards = _queue.billboards().size();
    _queue.Clear();
    return true;
}

bool GlRenderer::ParticlesAlive() {
    Engine* engine = Engine::TryCurrent();
    const ParticleSimulation* simulation = engine ? engine->GetSystem<ParticleSimulation>() : nullptr;
    if (!simulation)
        return false;
    for (const Ref<ParticleSystem>& system : simulation->systems())
        if (const ParticleSystem* s = system.Get(); s && s->particleCount() > 0)
            return true;
    return false;
}

bool GlRenderer::Changed(const ViewSource& view, const FrameLight& light, int width, int height) {
    // Particles and queued billboards move on their own: a frame with any is always drawn.
    if (!_queue.billboards().empty() || ParticlesAlive()) {
        _lastSignature.reset();
        return true;
    }
    FrameSignature signature;
    signature.Add(view.view);
    signature.Add(view.projection);
    signature.Add(&view.clearColor, sizeof view.clearColor);
    signature.Add(&light.direction, sizeof light.direction);
    signature.Add(&light.color, sizeof light.color);
    const int size[2] = {width, height};
    signature.Add(size, sizeof size);
    signature.Add(_solids.visible());
    signature.Add(_solids.blobs());
    signature.Add(_uiList.commands());
    if (_lastSignature == signature.value()) {
        _queue.Clear();
        return false;
    }
    _lastSignature = signature.value();
    return true;
}

void GlRenderer::DrawShadows(const FrameLight&) {
    _shadowMap.Bind(kShadowMapSize, kShadowMapSize);
    // The shadow map is cleared every frame and read as depths from 0 to 1.
    glDepthRange(0, 1);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    _shadow.Use();
    _shadow.Set("uLightViewProj", _lightViewProj);
    const std::vector<DrawItem>& casters = _solids.shadowCasters();
    if (!casters.empty()) {
        UploadInstances(casters, _casterInstances);
        DrawRun(casters, 0, casters.size(), _casterInstances, true);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::DrawSky(const ViewSource& view, const FrameLight& light) {
    _skyOcclusion.Compute(view.projection * view.view, view.position, _solids.occluders(), GlSky::kColumns,
                          GlSky::kRows);
    _sky.Draw(view,
              {Rgb(light.settings.skyTop), Rgb(light.settings.skyHorizon), Rgb(light.settings.skyBottom),
               light.direction, light.color},
              _skyOcclusion);
    // The sun's bright disc, far off along the light: a soft dot added over the sky.
    const float farClip = view.projection[3][2] / (1.0f - view.projection[2][2]);
    const float distance = farClip * 0.9f;
    _queue.Push({view.position - light.direction * distance, distance * kSunDiscWidth,
                 Color{light.color.x * 0.8f, light.color.y * 0.8f, light.color.z * 0.8f, 1}, true});
}

void GlRenderer::SetLitUniforms(const GlProgram& lit, const ViewSource& view, const FrameLight& light) const {
    lit.Use();
    lit.Set("uViewProj", view.projection * view.view);
    lit.Set("uLightViewProj", _lightViewProj);
    lit.Set("uLightDir", light.direction);
    lit.Set("uLightColor", light.color);
    lit.Set("uAmbient", light.ambient);
    lit.Set("uSkyTop", Rgb(light.settings.skyTop));
    lit.Set("uGround", Rgb(light.settings.skyBottom));
    lit.Set("uEye", view.position);
    lit.Set("uRimColor", Rgb(light.settings.rimColor));
    lit.Set("uRimStrength", light.settings.rimStrength);
    lit.Set("uFogColor", Rgb(light.settings.fogColor));
    lit.Set("uFog", Vec2(light.settings.fogStart, light.settings.fogEnd));
    lit.Set("uShadowTexel", 1.0f / kShadowMapSize);
    lit.Set("uShadowMap", 1);
}

void GlRenderer::DrawSolids(const ViewSource& view, const FrameLight& light) {
    const std::vector<DrawItem>& items = _solids.visible();
    if (items.empty())
        return;
    // The interface leaves blending on; solids are opaque, and blending them would read back and
    // mix every pixel they cover.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowMap.depthTexture());
    glActiveTexture(GL_TEXTURE0);
    UploadInstances(items, _visibleInstances);
    SetLitUniforms(light.shadows == ShadowMode::Mapped ? _litShadowed : _lit, view, light);
    // The first part goes to the rasteriser at once, so a software one's threads start on it
    // instead of sleeping through the whole stage's submission (after so long a sleep, on a
    // shared machine, their cores were often slow to come back).
    const size_t head = ItemsHoldingShare(items, kEarlyFlushShare, [this](const DrawItem& item) {
        return _shapes.Triangles(item.shape, item.detail);
    });
    DrawRun(items, 0, head, _visibleInstances, false);
    glFlush();
    DrawRun(items, head, items.size(), _visibleInstances, false);
}

void GlRenderer::DrawBillboards(const ViewSource& view) {
    if (_queue.billboards().empty())
        return;
    _billboard.Use();
    _billboard.Set("uView", view.view);
    _billboard.Set("uProjection", view.projection);
    // One draw per way of blending: paint first, then light added over it.
    for (const bool additive : {false, true}) {
        _particles.Clear();
        for (const Billboard& b : _queue.billboards())
            if (b.additive == additive)
                _particles.Add(b.position, b.size, b.color);
        _particles.Draw(additive);
    }
}

// Light on the ground goes on before the shadows, so a fighter standing in a pool still darkens it.
void GlRenderer::DrawPools(const ViewSource& view) {
    if (_solids.pools().empty())
        return;
    _pools.Clear();
    for (const GroundPool& pool : _solids.pools()) _pools.Add(pool.centre, pool.radius, pool.color);
    _blob.Use();
    _blob.Set("uViewProj", view.projection * view.view);
    _pools.Draw(true);
}

void GlRenderer::DrawBlobs(const ViewSource& view) {
    if (_solids.blobs().empty())
        return;
    _blobs.Clear();
    for (const GroundBlob& blob : _solids.blobs())
        _blobs.Add(blob.centre, blob.radius, Color{0.04f, 0.03f, 0.08f, blob.opacity});
    _blob.Use();
    _blob.Set("uViewProj", view.projection * view.view);
    _blobs.Draw(false);
}

}  // namespace ff
