// Asking for the level selection's stage pictures on the command line: they are drawn, so they
// need a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace ff {
namespace {

TEST(StagePicturesOptionsTest, PicturesAreAskedForWithAWindowAndRefusedHeadless) {
    struct Case {
        std::vector<std::string> args;
        bool pictures;
        std::string error;
    };
    const Case cases[] = {
        {{"--stage-pictures"}, true, ""},
        {{"--stage-pictures", "--content", "/tmp/stages"}, true, ""},
        {{"--headless", "--stage-pictures"}, false, "--stage-pictures needs a window; leave out --headless"},
        {{"--autoplay"}, false, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const CommandLine options = CommandLine::Parse(c.args, error);
        EXPECT_EQ(error, c.error) << c.args.back();
        if (c.error.empty()) {
            EXPECT_EQ(options.stagePictures, c.pictures) << c.args.back();
        }
    }
}

}  // namespace
}  // namespace ff
