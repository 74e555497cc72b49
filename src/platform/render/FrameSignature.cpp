/*
 * Folds everything added into one running hash, byte by byte, so the order of the calls matters as
 * much as the values. The overloads for text and lists reduce their input to raw bytes and put a
 * count in front.
 */
#include "platform/render/FrameSignature.h"

#include "platform/render/SceneDrawList.h"
#include "platform/render/UiDrawList.h"

namespace ff {

void FrameSignature::Add(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        _hash ^= p[i];
        _hash *= 0x100000001b3ull;
    }
}

void FrameSignature::Add(const std::string& text) {
    const std::size_t size = text.size();
    // The length goes first, so that "ab" then "c" differs from "a" then "bc".
    Add(&size, sizeof size);
    Add(text.data(), size);
}

void FrameSignature::Add(const std::vector<DrawItem>& items) {
    const std::size_t count = items.size();
    Add(&count, sizeof count);
    for (const DrawItem& item : items) {
        // Members are added one at a time, so padding between them, whose bytes may be arbitrary,
        // cannot change the hash of an equal item.
        Add(&item.instance, sizeof item.instance);
        Add(&item.shape, sizeof item.shape);
        Add(&item.detail, sizeof item.detail);
    }
}

void FrameSignature::Add(const std::vector<GroundBlob>& blobs) {
    const std::size_t count = blobs.size();
    Add(&count, sizeof count);
    for (const GroundBlob& blob : blobs) {
        Add(&blob.centre, sizeof blob.centre);
        Add(blob.radius);
        Add(blob.opacity);
    }
}

void FrameSignature::Add(const std::vector<UiCommand>& commands) {
    const std::size_t count = commands.size();
    Add(&count, sizeof count);
    for (const UiCommand& c : commands) {
        Add(&c.kind, sizeof c.kind);
        Add(&c.rect, sizeof c.rect);
        Add(&c.color, sizeof c.color);
        Add(&c.outlineColor, sizeof c.outlineColor);
        for (float f : {c.fill, c.cornerRadius, c.outlineWidth, c.edgeFade, c.pixelSize}) Add(f);
        Add(&c.bold, sizeof c.bold);
        Add(&c.alignment, sizeof c.alignment);
        // A missing text adds nothing, while an empty one still adds its zero length.
        if (c.text)
            Add(*c.text);
    }
}

}  // namespace ff
