#include "platform/render/DepthSlices.h"

namespace ff {

DepthSlices::Frame DepthSlices::Next(std::uint32_t target, int width, int height) {
    if (target != _target || width != _width || height != _height) {
        _target = target;
        _width = width;
        _height = height;
        _used = kSlices;
    }
    Frame frame;
    frame.clear = _used >= kSlices;
    if (frame.clear)
        _used = 0;
    // The first frame after a clear takes the farthest slice, each later one the next nearer.
    const float slice = 1.0f / kSlices;
    frame.farDepth = 1.0f - slice * static_cast<float>(_used);
    frame.nearDepth = frame.farDepth - slice;
    ++_used;
    return frame;
}

bool DepthSlices::WindowKeepsDepth(std::string_view renderer) {
    for (const std::string_view software : {"llvmpipe", "softpipe", "swrast"})
        if (renderer.find(software) != std::string_view::npos)
            return true;
    return false;
}

}  // namespace ff
