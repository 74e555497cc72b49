// A button on offer keeps beating after its entrance: it grows by up to its pulse amount and
// comes back to its size, at its rate; without a pulse it stays still.
#include <gtest/gtest.h>

#include "platform/render/PanelAnimation.h"

namespace ff {
namespace {

TEST(PanelAnimationPulseTest, BeatsAfterThePopAndOnlyWhenAsked) {
    PanelAnimation still;
    PanelAnimation beating;
    beating.pulseAmount = 0.2f;
    beating.pulseRate = 2;  // a beat every half second
    const double popped = beating.popSeconds;
    struct Case {
        const char* name;
        double after;  // seconds after the pop ends
        float expected;
    };
    const Case cases[] = {
        {"at rest when the pop ends", 0, 1},
        {"fullest half a beat later", 0.25, 1.2f},
        {"back at rest after a whole beat", 0.5, 1},
        {"a quarter of the way", 0.125, 1.1f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(beating.ScaleAt(popped + c.after), c.expected, 1e-4f) << c.name;
        EXPECT_NEAR(still.ScaleAt(still.popSeconds + c.after), 1, 1e-4f) << c.name << ", without a pulse";
    }
    EXPECT_NEAR(beating.ScaleAt(0), still.ScaleAt(0), 1e-6f) << "the entrance is the same";
}

}  // namespace
}  // namespace ff
