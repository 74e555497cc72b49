/*
 * Checks how DepthSlices shares one depth buffer among successive frames. Each call to Next hands
 * out a range of depths in front of the earlier ones, and after kSlices frames the buffer is
 * cleared and the ranges start again from the far end. A change of target or size, or a call to
 * Restart, begins a new cycle early.
 */
#include <gtest/gtest.h>

#include "platform/render/DepthSlices.h"

namespace ff {
namespace {

TEST(DepthSlicesTest, EachFrameUntilTheNextClearDrawsNearerThanTheOnesBefore) {
    DepthSlices slices;
    float previousNear = 2;
    // Three full cycles cross the wrap from the last slice back to a clear twice.
    for (int frame = 0; frame < 3 * DepthSlices::kSlices; ++frame) {
        const DepthSlices::Frame f = slices.Next(7, 1280, 720);
        const bool startsCycle = frame % DepthSlices::kSlices == 0;
        EXPECT_EQ(f.clear, startsCycle) << frame;
        if (startsCycle) {
            EXPECT_FLOAT_EQ(f.farDepth, 1.0f) << "after a clear the far end is the cleared value";
        } else {
            // Smaller depths are nearer. Equality is allowed, so neighbouring slices may touch but
            // not overlap.
            EXPECT_LE(f.farDepth, previousNear) << "a frame's depths must lie in front of every older one";
        }
        EXPECT_GT(f.farDepth, f.nearDepth);
        EXPECT_GE(f.nearDepth, 0.0f);
        previousNear = f.nearDepth;
    }
}

TEST(DepthSlicesTest, ANewTargetOrSizeStartsWithAClear) {
    struct Case {
        const char* name;
        std::uint32_t target;
        int width, height;
    };
    const Case changes[] = {{"another target", 3, 1280, 720},
                            {"a resized window", 7, 1920, 1080},
                            {"a new height only", 7, 1280, 800}};
    for (const Case& c : changes) {
        // A new object for each case leaves one change from target 7 at 1280 by 720 to cause the
        // clear. The second call with the changed values shows that they are remembered.
        DepthSlices slices;
        ASSERT_TRUE(slices.Next(7, 1280, 720).clear);
        ASSERT_FALSE(slices.Next(7, 1280, 720).clear);
        EXPECT_TRUE(slices.Next(c.target, c.width, c.height).clear) << c.name;
        EXPECT_FALSE(slices.Next(c.target, c.width, c.height).clear) << c.name;
    }
}

TEST(DepthSlicesTest, RestartMakesTheNextFrameClear) {
    DepthSlices slices;
    slices.Next(0, 640, 360);
    slices.Restart();
    const DepthSlices::Frame f = slices.Next(0, 640, 360);
    EXPECT_TRUE(f.clear);
    EXPECT_FLOAT_EQ(f.farDepth, 1.0f);
}

TEST(DepthSlicesTest, OnlySoftwareRasterisersAreTrustedToKeepAWindowsDepth) {
    struct Case {
        const char* renderer;
        bool keeps;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},   {"softpipe", true},
        {"Software Rasterizer (swrast)", true},       {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(DepthSlices::WindowKeepsDepth(c.renderer), c.keeps) << c.renderer;
}

}  // namespace
}  // namespace ff
