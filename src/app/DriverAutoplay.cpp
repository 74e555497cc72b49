// The driver's `autoplay` command: hands the player's fighter to the autoplay player and back.
#include "app/Driver.h"
#include "app/DriverSupport.h"
#include "app/autoplay/Autoplay.h"
#include "platform/engine/Engine.h"

namespace ff {
namespace {

// Scripts read these keys, so renaming one changes the command's answer, and a new counter shows
// up only once it is added here.
Json CountersJson(const AutoplayCounters& c) {
    return {{"attacks", c.attacks},
            {"blocks", c.blocks},
            {"knifeThrows", c.knifeThrows},
            {"powerShots", c.powerShots},
            {"powerShotsLanded", c.powerShotsLanded},
            {"finishers", c.finishers},
            {"finishersLanded", c.finishersLanded},
            {"buttonPresses", c.buttonPresses},
            {"retreats", c.retreats},
            {"dodges", c.dodges},
            {"weaponPickups", c.weaponPickups}};
}

}  // namespace

void Driver::AddAutoplayCommands() {
    AddCommand("autoplay", [this](const Tokens& args) {
        constexpr std::string_view kUsage = "autoplay on|off|status";
        driver::Need(args, 2, kUsage);
        const std::string& what = args[1];
        // Checked before anything is looked up, so a mistyped word attaches nothing.
        if (what != "on" && what != "off" && what != "status")
            driver::Fail("usage: " + std::string(kUsage));
        Autoplay* autoplay = _engine.GetSystem<Autoplay>();
        // `status` only looks. `on` and `off` both attach an Autoplay if the engine has none, so a
        // first `off` leaves one attached but disabled.
        if (what != "status") {
            if (!autoplay)
                autoplay = &Autoplay::Attach(_engine);
            autoplay->SetEnabled(what == "on");
        }
        Json answer{{"value", autoplay && autoplay->enabled()}};
        // Without an Autoplay the counters come from a default-made set, so the answer has the
        // same keys either way.
        answer["counters"] = CountersJson(autoplay ? autoplay->counters() : AutoplayCounters{});
        return answer;
    });
}

}  // namespace ff
