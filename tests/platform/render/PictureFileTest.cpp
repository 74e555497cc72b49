/*
 * Checks that PictureFile writes, reads and shrinks images, using small pictures built in code
 * whose pixels are known. The fixture's tests work in a folder made before and removed after each
 * of them, and put a picture or damaged bytes on disk before reading. The shrink tests stay in
 * memory and compare the red channel alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/PictureFile.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

// Red steps by 37 per column and green by 53 per row, wrapping at 256 (x = 7 gives 259, stored as
// 3), so swapped rows or columns show up as unequal pixels. Alpha stays 255 because the file does
// not keep it and reads back opaque.
RgbaImage Pattern(int width, int height) {
    RgbaImage image{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 37);
            p[1] = static_cast<std::uint8_t>(y * 53);
            p[2] = static_cast<std::uint8_t>((x + y) * 11);
            p[3] = 255;
        }
    return image;
}

class PictureFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Within one process the tests run in turn, so they can share the name.
        folder = fs::temp_directory_path() / ("fistfall_pictures_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(PictureFileTest, PicturesReadBackPixelForPixelTopRowFirst) {
    // From one pixel to a tile's picture, odd sizes among them.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{7, 5}, std::pair{192, 108}}) {
        const RgbaImage image = Pattern(w, h);
        // Every size uses the same name, so a write must also replace the picture left by the size
        // before.
        const fs::path file = folder / "picture.png";
        ASSERT_TRUE(PictureFile::Write(file, image)) << w << "x" << h;
        const Result<RgbaImage> read = PictureFile::Read(file);
        ASSERT_TRUE(read) << w << "x" << h;
        EXPECT_EQ(read->width, w);
        EXPECT_EQ(read->height, h);
        EXPECT_EQ(read->pixels, image.pixels) << w << "x" << h;
    }
}

TEST_F(PictureFileTest, AlphaIsDroppedAndReadsBackOpaque) {
    RgbaImage image = Pattern(2, 2);
    image.pixels[3] = 0;
    const fs::path file = folder / "clear.png";
    ASSERT_TRUE(PictureFile::Write(file, image));
    const Result<RgbaImage> read = PictureFile::Read(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixels[3], 255);
    EXPECT_EQ(read->pixels[0], image.pixels[0]);
}

struct BadFile {
    std::string name;
    std::string bytes;  // written to the file; empty: no file at all
};

// googletest finds this by argument-dependent lookup, so it must stay in the type's namespace. A
// failure then shows the name, not raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

class PictureFileBadTest : public PictureFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(PictureFileBadTest, AnUnreadableFileIsAnErrorNamingIt) {
    const fs::path file = folder / "bad.png";
    if (!GetParam().bytes.empty())
        std::ofstream(file, std::ios::binary) << GetParam().bytes;
    const Result<RgbaImage> read = PictureFile::Read(file);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().find(file.string()), std::string::npos) << read.error();
}

// CutShort passes its length, 10, because the bytes contain zeros, at which a plain C string would
// end. It holds the 8 signature bytes and two more.
INSTANTIATE_TEST_SUITE_P(Files, PictureFileBadTest,
                         ::testing::Values(BadFile{"Missing", ""},
                                           BadFile{"NotAPicture", "// a JSON file\n{}"},
                                           BadFile{"CutShort", std::string("\x89PNG\r\n\x1a\n\0\0", 10)}),
                         [](const ::testing::TestParamInfo<BadFile>& param) { return param.param.name; });

TEST(PictureFileWriteTest, AnEmptyImageIsNotWritten) {
    const fs::path file = fs::temp_directory_path() / "fistfall_empty_picture.png";
    EXPECT_FALSE(PictureFile::Write(file, RgbaImage{}));
    // A 4 by 4 image needs 64 bytes of pixels; this one has none.
    EXPECT_FALSE(PictureFile::Write(file, RgbaImage{4, 4, {}})) << "pixels that do not fill the size";
    EXPECT_FALSE(fs::exists(file));
}

struct ShrinkCase {
    std::string name;
    RgbaImage from;
    int width, height;
    std::vector<std::uint8_t> red;  // the red channel of the result, top row first
};

void PrintTo(const ShrinkCase& c, std::ostream* os) {
    *os << c.name;
}

// Green, blue and alpha stay 255, and each red goes to byte i * 4. The caller must pass width *
// height values in row order, as nothing here checks the count.
RgbaImage Reds(int width, int height, std::vector<std::uint8_t> reds) {
    RgbaImage image{width, height, std::vector<std::uint8_t>(reds.size() * 4, 255)};
    for (size_t i = 0; i < reds.size(); ++i) image.pixels[i * 4] = reds[i];
    return image;
}

class PictureShrinkTest : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(PictureShrinkTest, EachPixelIsTheRoundedMeanOfThePixelsItCovers) {
    const ShrinkCase& c = GetParam();
    const RgbaImage small = PictureFile::Shrink(c.from, c.width, c.height);
    ASSERT_EQ(small.width, c.width);
    ASSERT_EQ(small.height, c.height);
    std::vector<std::uint8_t> red;
    for (size_t i = 0; i < small.pixels.size(); i += 4) red.push_back(small.pixels[i]);
    EXPECT_EQ(red, c.red);
}

// Halving: the left block gives (0 + 100 + 50 + 50) / 4 = 50, the right (10 + 10 + 30 + 31) / 4 =
// 20.25, rounded to 20. Going from 3 to 2, the first result takes pixel 0 alone (30) and the
// second takes pixels 1 and 2, (60 + 90) / 2 = 75.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureShrinkTest,
    ::testing::Values(
        ShrinkCase{"SameSizeIsACopy", Reds(2, 1, {10, 20}), 2, 1, {10, 20}},
        ShrinkCase{"HalvesAverageTwoByTwo", Reds(4, 2, {0, 100, 10, 10, 50, 50, 30, 31}), 2, 1, {50, 20}},
        ShrinkCase{"RowsStayInOrder", Reds(1, 4, {0, 0, 200, 200}), 1, 2, {0, 200}},
        ShrinkCase{"AnUnevenRatioStillCoversEveryPixel", Reds(3, 1, {30, 60, 90}), 2, 1, {30, 75}}),
    [](const ::testing::TestParamInfo<ShrinkCase>& param) { return param.param.name; });

}  // namespace
}  // namespace ff
