#pragma once
// Spares most frames the clearing of the depth buffer, which a software rasteriser pays for by
// filling every pixel of it (about a thirtieth of a fight's frame). Between two clears each
// frame draws its depths into its own slice of the depth range, nearer than the slices of the
// frames before it, so what they left behind is always farther than anything drawn now and
// never hides it; where a frame draws nothing, the old depth stays farther than its sky. The
// price is a few bits of depth precision, of which 24-bit depth has plenty at these distances.
#include <cstdint>
#include <string_view>

namespace ff {

class DepthSlices {
public:
    // Frames per clear: each gets a quarter of the range, 22 bits of a 24-bit buffer.
    static constexpr int kSlices = 4;

    struct Frame {
        bool clear = true;                  // clear the depth buffer (to the far end, 1) before drawing
        float nearDepth = 0, farDepth = 1;  // the glDepthRange for this frame's 3D pass
    };

    // The next frame drawn into `target` at this size. A different target or size than the last
    // frame's starts over with a clear, as its depth buffer holds nothing of this cycle.
    Frame Next(std::uint32_t target, int width, int height);
    // The next frame clears whatever it draws into (after a frame that cleared its depth anyway).
    void Restart() { _used = kSlices; }

    // Whether a window drawn by this renderer (GL_RENDERER) keeps its depth from one frame to
    // the next: Mesa's software rasterisers do. A GPU driver may discard a window's depth at
    // each swap, and clears it for next to nothing, so its windows are cleared every frame.
    static bool WindowKeepsDepth(std::string_view renderer);

private:
    std::uint32_t _target = 0;
    int _width = -1, _height = -1;
    int _used = kSlices;  // slices of the current cycle already drawn into
};

}  // namespace ff
