/*
 * Checks that a living BufferSink collects written lines in order, that Take hands them over and
 * empties it, and that writing after its destruction is harmless to the lines already taken.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace ff {

TEST(Log, BufferSinkTakesLinesOnceAndDetachesOnDestruction) {
    std::vector<std::string> seen;
    {
        BufferSink sink;
        Log::Write("first");
        Log::Write("second");
        EXPECT_EQ(sink.Take(), (std::vector<std::string>{"first", "second"}));
        EXPECT_TRUE(sink.Take().empty());
        Log::Write("third");
        seen = sink.Take();
    }
    Log::Write("after the sink is gone");
    EXPECT_EQ(seen, (std::vector<std::string>{"third"}));
}

}  // namespace ff
