/*
 * Runs images through PngWriter and back through PngReader, both in memory and through files, and
 * compares the pixels byte for byte. Other tests bound the encoded size of a typical screenshot
 * and check that refused images, unwritable paths and damaged data come back as failures that
 * carry a reason. The images are computed from their size alone, so the expected pixels can be
 * rebuilt at any time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "platform/render/PngReader.h"
#include "platform/render/PngWriter.h"

namespace ff {
namespace {

// Alpha falls as x grows, so pixels that are partly or fully transparent must keep their colours
// too. Values wrap at 256: at x = 256 red is 0 again and alpha, from -1, is 255.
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

struct SizeCase {
    int width;
    int height;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class PngRoundTripTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PngRoundTripTest, ImagesReadBackPixelForPixel) {
    const RgbaImage image = Gradient(GetParam().width, GetParam().height);
    // The encoded bytes go straight to the decoder, so no file is involved here.
    const Result<RgbaImage> decoded = PngReader::Decode(PngWriter::Encode(image));
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->width, image.width);
    EXPECT_EQ(decoded->height, image.height);
    EXPECT_EQ(decoded->pixels, image.pixels) << "every channel, alpha included";
}

// One pixel, a few rows, and a screenshot's size.
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTripTest,
                         ::testing::Values(SizeCase{1, 1}, SizeCase{3, 2}, SizeCase{1280, 720}),
                         [](const auto& c) {
                             return std::to_string(c.param.width) + "x" + std::to_string(c.param.height);
                         });

// What a screenshot mostly is: a sky that shades smoothly and flat panels.
RgbaImage SkyAndPanels(int width, int height) {
    // Alpha is filled in here as 255, since the loop sets only the three colours.
    RgbaImage image{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4, 255)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * width + x) * 4];
            // At 1280 by 720 the panel spans x from 321 to 959 and y from 241 down to the last
            // row.
            const bool panel = x > width / 4 && x < width * 3 / 4 && y > height / 3;
            // Integer division keeps the shade in a byte: the last of 1280 columns gives 255 *
            // 1279 / 1280 = 254.
            p[0] = panel ? 40 : static_cast<std::uint8_t>(255 * x / width);
            p[1] = panel ? 40 : static_cast<std::uint8_t>(255 * y / height);
            p[2] = panel ? 60 : 200;
        }
    return image;
}

TEST(PngWriterTest, AScreenshotIsCompressed) {
    const RgbaImage image = SkyAndPanels(1280, 720);
    // The pixels take 1280 * 720 * 4 = 3,686,400 bytes, so the file must stay below 921,600.
    // Storing them uncompressed would fail this.
    EXPECT_LT(PngWriter::Encode(image).size(), image.pixels.size() / 4);
}

TEST(PngWriterTest, WriteRefusesMismatchedImagesAndUnwritablePaths) {
    RgbaImage wrong = Gradient(4, 4);
    // Leaves 63 bytes where a 4 by 4 image needs 64. Encode answers with an empty vector, and
    // Write with a failure.
    wrong.pixels.pop_back();
    EXPECT_TRUE(PngWriter::Encode(wrong).empty());
    EXPECT_FALSE(PngWriter::Write(std::filesystem::temp_directory_path() / "ff-wrong.png", wrong));
    EXPECT_FALSE(PngWriter::Write(std::filesystem::temp_directory_path() / "ff-empty.png", RgbaImage{}));
    // The parent folder does not exist, so this write fails on opening the file, with an image
    // that is itself valid. The error must hold both the file name and the system's reason.
    const auto missingDir = std::filesystem::temp_directory_path() / "ff-no-such-dir" / "x.png";
    const Status written = PngWriter::Write(missingDir, Gradient(2, 2));
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find("x.png"), std::string::npos);
    EXPECT_NE(written.error().find("(No such file or directory)"), std::string::npos) << written.error();
}

TEST(PngWriterTest, AFullDiskIsAFailureWithItsReason) {
    // /dev/full takes the open and refuses the bytes, as a full disk does.
    const Status written = PngWriter::Write("/dev/full", Gradient(64, 64));
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), "cannot write /dev/full (No space left on device)");
}

TEST(PngWriterTest, WrittenFileReadsBack) {
    const auto path = std::filesystem::temp_directory_path() / "ff-png-writer-test.png";
    ASSERT_TRUE(PngWriter::Write(path, Gradient(17, 9)));
    const Result<RgbaImage> decoded = PngReader::Read(path);
    ASSERT_TRUE(decoded) << decoded.error();
    // Gradient gives the same pixels for the same size, so a second call serves as the expected
    // value.
    EXPECT_EQ(decoded->pixels, Gradient(17, 9).pixels);
    std::filesystem::remove(path);
}

TEST(PngReaderTest, DamagedFilesGiveAReasonNotAPicture) {
    std::vector<std::uint8_t> png = PngWriter::Encode(Gradient(40, 30));
    const Result<RgbaImage> nothing = PngReader::Decode({});
    EXPECT_FALSE(nothing);
    EXPECT_FALSE(nothing.error().empty());

    // The cut drops the second half, and with it the closing chunk, while the start of the file
    // stays as it was. The decoder must refuse this instead of returning the rows it has.
    std::vector<std::uint8_t> truncated(png.begin(),
                                        png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    const Result<RgbaImage> half = PngReader::Decode(truncated);
    EXPECT_FALSE(half) << "half a file";
    EXPECT_FALSE(half.error().empty());

    const Result<RgbaImage> missing =
        PngReader::Read(std::filesystem::temp_directory_path() / "ff-no-such.png");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("ff-no-such.png"), std::string::npos);
}

}  // namespace
}  // namespace ff
