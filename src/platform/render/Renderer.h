#pragma once
// Draws the loaded scenes and their user interface. Only a windowed run has one: a headless
// run never creates a renderer, so the simulation is the same without it.
#include <cstddef>

#include "platform/math/Math.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/ViewSource.h"

namespace ff {

class Renderer {
public:
    // What the last frame drew.
    struct Stats {
        size_t solids = 0;
        size_t shadowCasters = 0;
        size_t blobShadows = 0;
        size_t lightPools = 0;
        size_t culled = 0;
        size_t tooSmall = 0;  // details left out as too small on screen
        size_t uiCommands = 0;
        size_t billboards = 0;
        size_t skyCellsCovered = 0;  // of the sky's grid, left out because scenery covers them
    };

    virtual ~Renderer() = default;

    // Draws a frame of `width` x `height` pixels to the window.
    virtual void DrawToWindow(int width, int height) = 0;
    // The same, unless the picture is the one the window already shows: false then, and nothing
    // is drawn (the window keeps its picture, and nothing needs to be presented).
    virtual bool DrawToWindowIfChanged(int width, int height) = 0;
    // Draws a frame into an off-screen target of that size (screenshots, benchmarks).
    virtual void DrawOffscreen(int width, int height) = 0;
    // The off-screen target's pixels after DrawOffscreen, the top row first.
    virtual RgbaImage ReadOffscreen() = 0;
    // Waits until the GPU has finished the frames drawn so far.
    virtual void Finish() = 0;

    void SetViewProvider(ViewProvider provider) { _viewProvider = std::move(provider); }
    RenderQueue& queue() { return _queue; }
    const Stats& stats() const { return _stats; }

protected:
    ViewProvider _viewProvider = TaggedCameraView;
    RenderQueue _queue;
    Stats _stats;
};

}  // namespace ff
