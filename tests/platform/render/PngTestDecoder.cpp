/*
 * Turns the bytes of a PNG back into an image without a general inflater. The chunks are walked
 * first and their IDAT data joined, then the stored blocks are unpacked into raw rows, and last
 * the row filter bytes are stripped. The first check that fails ends the decode with its reason.
 */
#include "PngTestDecoder.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace ff::testing {
namespace {

// Needs four readable bytes. The casts come before the shifts because a byte would otherwise be
// promoted to a signed int. Bytes 0, 0, 5, 0 give 1280.
std::uint32_t BigEndian(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

}  // namespace

// A file that cannot be opened gives an empty vector, which DecodeStoredPng then reports as having
// no signature.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<RgbaImage> DecodeStoredPng(const std::vector<std::uint8_t>& png, std::string& error) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0)
        return error = "no PNG signature", std::nullopt;
    RgbaImage image;
    std::vector<std::uint8_t> zlib;
    bool ended = false;
    // A chunk takes 12 bytes besides its data: length, type and CRC, four each. Anything after
    // IEND is ignored.
    for (size_t at = 8; at + 12 <= png.size() && !ended;) {
        const std::uint32_t length = BigEndian(&png[at]);
        if (at + 12 + length > png.size())
            return error = "chunk runs past the end", std::nullopt;
        const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        const std::uint8_t* data = &png[at + 8];
        const std::uint32_t crc = BigEndian(data + length);
        // The CRC covers the type and the data but not the length field, hence length + 4 bytes
        // from the type on.
        if (PngWriter::Crc32({&png[at + 4], length + 4}) != crc)
            return error = type + " has a bad CRC", std::nullopt;
        if (type == "IHDR") {
            image.width = static_cast<int>(BigEndian(data));
            image.height = static_cast<int>(BigEndian(data + 4));
            if (data[8] != 8 || data[9] != 6)
                return error = "not 8-bit RGBA", std::nullopt;
        } else if (type == "IDAT") {
            // One zlib stream may be split across IDAT chunks at any byte, so they are joined
            // before decoding.
            zlib.insert(zlib.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended)
        return error = "no IEND chunk", std::nullopt;
    // Two header bytes and a four-byte checksum are the minimum. The header read as one number
    // must divide by 31: 0x7801 is 30721 = 31 * 991.
    if (zlib.size() < 6 || ((zlib[0] << 8) | zlib[1]) % 31 != 0)
        return error = "bad zlib header", std::nullopt;
    std::vector<std::uint8_t> raw;
    size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > zlib.size())
            return error = "stored block runs past the end", std::nullopt;
        last = zlib[at] & 1;
        if ((zlib[at] >> 1) != 0)
            return error = "not a stored block", std::nullopt;
        // Deflate stores these low byte first, unlike PNG's own numbers. The second is the
        // complement of the first: 5 pairs with 0xFFFA.
        const unsigned len = zlib[at + 1] | (zlib[at + 2] << 8);
        const unsigned nlen = zlib[at + 3] | (zlib[at + 4] << 8);
        if ((len ^ 0xFFFF) != nlen)
            return error = "stored block length check fails", std::nullopt;
        raw.insert(raw.end(), zlib.begin() + static_cast<long>(at + 5),
                   zlib.begin() + static_cast<long>(at + 5 + len));
        at += 5 + len;
    }
    // The size test comes first, so the checksum is read only when exactly four bytes remain.
    if (at + 4 != zlib.size() || BigEndian(&zlib[at]) != PngWriter::Adler32(raw))
        return error = "bad Adler-32", std::nullopt;
    // Each row has one filter byte ahead of its pixels: a 2 by 2 image has 2 * (8 + 1) = 18 raw
    // bytes.
    const size_t row = static_cast<size_t>(image.width) * 4;
    if (raw.size() != (row + 1) * image.height)
        return error = "image data does not match its size", std::nullopt;
    for (int y = 0; y < image.height; ++y) {
        if (raw[y * (row + 1)] != 0)
            return error = "unexpected row filter", std::nullopt;
        image.pixels.insert(image.pixels.end(), raw.begin() + static_cast<long>(y * (row + 1) + 1),
                            raw.begin() + static_cast<long>((y + 1) * (row + 1)));
    }
    return image;
}

}  // namespace ff::testing
