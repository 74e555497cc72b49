#pragma once
// A fingerprint of what a frame shows: the view, every solid's place and colours, and every
// interface command. Two frames with the same fingerprint look the same, so a window whose
// picture has not changed need not be drawn again (menus standing still cost nothing).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace ff {

struct DrawItem;
struct GroundBlob;
struct UiCommand;

class FrameSignature {
public:
    void Add(const void* bytes, std::size_t size);
    void Add(const Mat4& m) { Add(&m, sizeof m); }
    void Add(float f) { Add(&f, sizeof f); }
    void Add(const std::string& text);
    void Add(const std::vector<DrawItem>& items);
    void Add(const std::vector<GroundBlob>& blobs);
    void Add(const std::vector<UiCommand>& commands);

    std::uint64_t value() const { return _hash; }

private:
    // 64-bit FNV-1a.
    std::uint64_t _hash = 0xcbf29ce484222325ull;
};

}  // namespace ff
