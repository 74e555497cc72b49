#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "PngTestDecoder.h"
#include "platform/render/PngWriter.h"

namespace ff {
namespace {

std::span<const std::uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

RgbaImage Gradient(int width, int height) {
    RgbaImage image{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x ^ y);
            p[3] = static_cast<std::uint8_t>(255 - x);
        }
    return image;
}

TEST(PngWriterTest, ChecksumsMatchTheirPublishedValues) {
    EXPECT_EQ(PngWriter::Crc32(Bytes("IEND")), 0xAE426082u);
    EXPECT_EQ(PngWriter::Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(PngWriter::Adler32(Bytes("Wikipedia")), 0x11E60398u);
    EXPECT_EQ(PngWriter::Adler32({}), 1u);
}

TEST(PngWriterTest, ImagesReadBackPixelForPixel) {
    // 1 x 1, a few rows, and one whose data needs several 64 KiB stored blocks.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{200, 150}}) {
        const RgbaImage image = Gradient(w, h);
        std::string error;
        const auto decoded = testing::DecodeStoredPng(PngWriter::Encode(image), error);
        ASSERT_TRUE(decoded) << w << "x" << h << ": " << error;
        EXPECT_EQ(decoded->width, w);
        EXPECT_EQ(decoded->height, h);
        EXPECT_EQ(decoded->pixels, image.pixels) << w << "x" << h;
    }
}

TEST(PngWriterTest, WriteRefusesMismatchedImagesAndUnwritablePaths) {
    RgbaImage wrong = Gradient(4, 4);
    wrong.pixels.pop_back();
    EXPECT_TRUE(PngWriter::Write(std::filesystem::temp_directory_path() / "ff-wrong.png", wrong));
    EXPECT_TRUE(PngWriter::Write(std::filesystem::temp_directory_path() / "ff-empty.png", RgbaImage{}));
    const auto missingDir = std::filesystem::temp_directory_path() / "ff-no-such-dir" / "x.png";
    const auto failed = PngWriter::Write(missingDir, Gradient(2, 2));
    ASSERT_TRUE(failed);
    EXPECT_NE(failed->find("x.png"), std::string::npos);
    EXPECT_NE(failed->find("(No such file or directory)"), std::string::npos) << *failed;
}

TEST(PngWriterTest, AFullDiskIsAFailureWithItsReason) {
    // /dev/full takes the open and refuses the bytes, as a full disk does.
    const auto failed = PngWriter::Write("/dev/full", Gradient(64, 64));
    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed, "cannot write /dev/full (No space left on device)");
}

TEST(PngWriterTest, WrittenFileDecodes) {
    const auto path = std::filesystem::temp_directory_path() / "ff-png-writer-test.png";
    ASSERT_FALSE(PngWriter::Write(path, Gradient(17, 9)));
    std::string error;
    const auto decoded = testing::DecodeStoredPng(testing::ReadFileBytes(path.string()), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->pixels, Gradient(17, 9).pixels);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace ff
