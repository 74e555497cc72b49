#pragma once
// How the stand-in ad and purchase services behave: how long a load takes, which loads succeed
// (fill), how long each ad stays on screen, the house ads they show and the unit identifiers the
// primary network publishes for test ads. Read from content ("services.json").
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Result.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/services/PrimaryAdTypes.h"

namespace ff {

class ContentLibrary;

// One card of our own that an ad shows: a fighter, a level or the spin wheel.
struct HouseAd {
    std::string title;
    std::string line;
};

struct ServiceSettings {
    static constexpr const char* kContentPath = "services.json";

    // Seconds of real time from a request to its answer (initialisation, loads, purchases).
    double loadLatencySeconds = 0.5;
    // Whether a load of each primary format succeeds, by AdFormat.
    std::array<bool, kAdFormatCount> primaryFill{true, true, true, true, true};
    std::array<std::string, kAdFormatCount> primaryTestUnits;
    // Mediation adapters that initialisation reports, ready or not.
    std::map<std::string, bool> primaryAdapters;
    // Whether a load of a secondary placement succeeds; placements not listed take the default.
    std::map<std::string, bool, std::less<>> secondaryFill;
    bool secondaryFillDefault = true;
    bool secondaryInitSucceeds = true;
    // Placements whose video grants a reward when watched to its end.
    std::vector<std::string> secondaryRewardedPlacements{"Rewarded_Android"};
    // Seconds on screen before an ad may be closed, or before a rewarded ad grants its reward.
    double interstitialSeconds = 5;
    double rewardedSeconds = 10;
    double appOpenSeconds = 3;
    std::vector<HouseAd> houseAds;
    // Purchases: whether initialisation succeeds (else the reason it reports) and the products
    // the store lists as not available for purchase.
    std::string purchaseInitFailure;
    std::vector<std::string> unavailableProducts;
    // The store listing's title of each product, shown on the confirmation.
    std::map<std::string, std::string, std::less<>> productTitles;

    static std::optional<AdFormat> FormatFromName(std::string_view name);
    static const char* FormatName(AdFormat format);
    // Fields absent from the document keep their defaults; a wrong one is an error.
    static Result<ServiceSettings> FromJson(const Json& document);
    static Result<ServiceSettings> Load(ContentLibrary& content);
};

}  // namespace ff
