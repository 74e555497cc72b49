// The driver's commands that steer the stand-in phone services: ad fill and failures, finishing
// the ad on screen, purchases, and the application's pause and resume.
#include "app/Driver.h"
#include "app/DriverSupport.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/PrimaryAdService.h"
#include "platform/services/PurchaseService.h"
#include "platform/services/SecondaryAdService.h"
#include "platform/services/Services.h"

namespace ff {
using driver::Fail;
using driver::Need;
namespace {

constexpr const char* kAdsUsage =
    "ads fill|nofill|fail-show primary FORMAT | ads fill|nofill|fail-show secondary PLACEMENT | "
    "ads fill-all on|off|settings | ads finish earned|skipped | ads close | ads unknown-next | ads status";

// Turns a format's name into its enum value, or fails with the list of names to choose from.
AdFormat FormatArg(const std::string& name) {
    auto format = ServiceSettings::FormatFromName(name);
    if (!format)
        Fail("unknown ad format \"" + name +
             "\" (banner, interstitial, rewarded, rewarded-interstitial, app-open)");
    return *format;
}

// The caller has already narrowed the verb to fill, nofill or fail-show, so whatever is neither
// fail-show nor fill means nofill. The primary network is steered by ad format, which is checked
// here; the secondary one by placement name, which is passed on as typed.
void SteerNetwork(Services& services, const Tokens& args) {
    Need(args, 4, kAdsUsage);
    const std::string& verb = args[1];
    if (args[2] == "primary") {
        const AdFormat format = FormatArg(args[3]);
        if (verb == "fail-show")
            services.primary().FailNextShow(format);
        else
            services.primary().SetNextLoad(format, verb == "fill");
    } else if (args[2] == "secondary") {
        if (verb == "fail-show")
            services.secondary().FailNextShow(args[3]);
        else
            services.secondary().SetNextLoad(args[3], verb == "fill");
    } else {
        Fail("the network must be primary or secondary, not \"" + args[2] + "\"");
    }
}

Json AdStatus(Services& services) {
    AdOverlay& overlay = services.overlay();
    Json status = {{"showing", overlay.showingAd()},
                   {"remaining", overlay.remaining()},
                   {"earned", overlay.earned()},
                   {"banner", overlay.bannerShown()},
                   {"confirming", overlay.confirming()},
                   {"primaryPending", services.primary().pendingRequests()},
                   {"secondaryPending", services.secondary().pendingRequests()},
                   {"paused", Application::paused()}};
    // "primaryShowing" and "secondaryShowing" appear only while that network shows an ad, so a
    // reader has to test for the keys.
    if (auto format = services.primary().showing())
        status["primaryShowing"] = ServiceSettings::FormatName(*format);
    if (auto placement = services.secondary().showing())
        status["secondaryShowing"] = *placement;
    return status;
}

// Tries each reason's name in turn, matching case exactly. It relies on the enum counting up from
// 0 with Unknown last: a reason placed after Unknown would never be found.
PurchaseFailureReason ReasonArg(const std::string& name) {
    for (int i = 0; i <= static_cast<int>(PurchaseFailureReason::Unknown); ++i) {
        const auto reason = static_cast<PurchaseFailureReason>(i);
        if (name == ReasonName(reason))
            return reason;
    }
    Fail("unknown purchase failure reason \"" + name + "\" (UserCancelled, PaymentDeclined, ...)");
}

}  // namespace

void Driver::AddServiceCommands() {
    // Looked up at each command, so services added after the driver are found too, and a run
    // without them answers with an error. The return type is spelled out because a deduced one
    // would drop the reference and return a copy. Each handler below holds its own copy of this
    // lambda.
    auto services = [this]() -> Services& {
        Services* found = _engine.GetSystem<Services>();
        if (!found)
            Fail("this run has no phone services");
        return *found;
    };
    AddCommand("ads", [services](const Tokens& args) {
        Need(args, 2, kAdsUsage);
        Services& s = services();
        const std::string& verb = args[1];
        if (verb == "fill" || verb == "nofill" || verb == "fail-show") {
            SteerNetwork(s, args);
        } else if (verb == "finish") {
            Need(args, 3, "ads finish earned|skipped");
            // The word is checked before the screen, so a typing mistake is reported as such even
            // when no ad is up.
            if (args[2] != "earned" && args[2] != "skipped")
                Fail("usage: ads finish earned|skipped");
            if (!s.overlay().showingAd())
                Fail("no ad is on screen");
            s.overlay().Finish(args[2] == "earned");
        } else if (verb == "close") {
            // Like `finish`, this needs an ad on screen and otherwise fails without touching the
            // overlay.
            if (!s.overlay().showingAd())
                Fail("no ad is on screen");
            s.overlay().PressClose();
        } else if (verb == "fill-all") {
            // There are three states: on and off pass true and false, while settings passes no
            // value at all.
            Need(args, 3, "ads fill-all on|off|settings");
            if (args[2] == "on" || args[2] == "off")
                s.SetFillAll(args[2] == "on");
            else if (args[2] == "settings")
                s.SetFillAll(std::nullopt);
            else
                Fail("usage: ads fill-all on|off|settings");
        } else if (verb == "unknown-next") {
            s.secondary().ReportNextCompletionUnknown();
        } else if (verb != "status") {
            // `status` matches none of the branches above and falls through to the answer,
            // changing nothing.
            Fail(std::string("usage: ") + kAdsUsage);
        }
        // Every accepted verb answers with the status read after its change, so a script needs no
        // second command to see the effect.
        return AdStatus(s);
    });
    AddCommand("purchase", [services](const Tokens& args) {
        Need(args, 2, "purchase confirm|cancel|status | purchase complete ID | purchase fail ID REASON");
        PurchaseService& store = services().purchases();
        const std::string& verb = args[1];
        if (verb == "confirm" || verb == "cancel") {
            // AnswerConfirmation returns false when there was nothing to answer, which becomes an
            // error, so a script notices a confirm sent too early.
            if (!store.AnswerConfirmation(verb == "confirm"))
                Fail("no purchase is waiting for confirmation");
        } else if (verb == "complete") {
            Need(args, 3, "purchase complete ID");
            store.ReportCompleted(args[2]);
        } else if (verb == "fail") {
            Need(args, 4, "purchase fail ID REASON");
            // The reason is looked up before the call is made, so an unknown one reports nothing
            // to the store.
            store.ReportFailed(args[2], ReasonArg(args[3]));
        } else if (verb != "status") {
            Fail("usage: purchase confirm|cancel|status | purchase complete ID | purchase fail ID REASON");
        }
        return Json{{"initialized", store.initialized()}, {"pending", store.pending()}};
    });
    // The pause state is static in Application, so this needs neither the driver nor the phone
    // services.
    AddCommand("app", [](const Tokens& args) {
        Need(args, 2, "app pause|resume");
        if (args[1] != "pause" && args[1] != "resume")
            Fail("usage: app pause|resume");
        Application::SetPaused(args[1] == "pause");
        return Json{{"paused", Application::paused()}};
    });
}

}  // namespace ff
