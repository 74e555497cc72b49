/*
 * Builds a ServiceSettings from the services JSON document and translates ad formats to and from
 * their text names. Load fetches the document and hands it to FromJson, which starts from the
 * struct's defaults and overwrites only what the document contains, passing the two ad network
 * sections to helpers that write into the same struct. Bad values are reported by throwing;
 * FromJson catches the exception and returns a Failure instead, so a half-filled struct never
 * reaches the caller.
 */
#include "platform/services/ServiceSettings.h"

#include <cmath>
#include <exception>

#include "platform/content/ContentLibrary.h"

namespace ff {
namespace {

// Indexed by the numeric value of AdFormat in both directions, so the order must follow the enum.
// An entry left out would be a null pointer, which FormatFromName cannot compare with.
constexpr std::array<const char*, kAdFormatCount> kFormatNames{"banner", "interstitial", "rewarded",
                                                               "rewarded-interstitial", "app-open"};

// An absent key gives the fallback, while a number out of range throws and so rejects the whole
// document.
double Seconds(const Json& from, const char* key, double fallback) {
    if (!from.contains(key))
        return fallback;
    const double value = from.at(key).get<double>();
    // NaN makes both comparisons false, so it needs the isfinite test. The limits themselves, 0
    // and 600, are accepted.
    if (!std::isfinite(value) || value < 0 || value > 600)
        throw std::invalid_argument(std::string(key) + " must be from 0 to 600 seconds");
    return value;
}

void ReadPrimary(const Json& primary, ServiceSettings& s) {
    if (primary.contains("fill"))
        for (const auto& [name, value] : primary.at("fill").items()) {
            auto format = ServiceSettings::FormatFromName(name);
            if (!format)
                throw std::invalid_argument("unknown ad format \"" + name + "\"");
            // The name becomes the array index: {"rewarded": false} changes entry 2 and leaves the
            // other four formats as they were.
            s.primaryFill[static_cast<size_t>(*format)] = value.get<bool>();
        }
    if (primary.contains("testUnits"))
        for (const auto& [name, value] : primary.at("testUnits").items()) {
            auto format = ServiceSettings::FormatFromName(name);
            if (!format)
                throw std::invalid_argument("unknown ad format \"" + name + "\"");
            s.primaryTestUnits[static_cast<size_t>(*format)] = value.get<std::string>();
        }
    if (primary.contains("adapters"))
        s.primaryAdapters = primary.at("adapters").get<std::map<std::string, bool>>();
}

// Placement names are free text, so unlike the format names they are not checked against a list.
void ReadSecondary(const Json& secondary, ServiceSettings& s) {
    s.secondaryInitSucceeds = secondary.value("initialisationSucceeds", s.secondaryInitSucceeds);
    s.secondaryFillDefault = secondary.value("fillDefault", s.secondaryFillDefault);
    // A list in the document replaces the default placements; it does not add to them.
    if (secondary.contains("rewardedPlacements"))
        s.secondaryRewardedPlacements = secondary.at("rewardedPlacements").get<std::vector<std::string>>();
    if (secondary.contains("fill"))
        for (const auto& [placement, value] : secondary.at("fill").items())
            s.secondaryFill[placement] = value.get<bool>();
}

}  // namespace

// The match is exact, case included: "app-open" gives index 4, "App-Open" gives nullopt.
std::optional<AdFormat> ServiceSettings::FormatFromName(std::string_view name) {
    for (size_t i = 0; i < kFormatNames.size(); ++i)
        if (name == kFormatNames[i])
            return static_cast<AdFormat>(i);
    return std::nullopt;
}

const char* ServiceSettings::FormatName(AdFormat format) {
    return kFormatNames[static_cast<size_t>(format)];
}

Result<ServiceSettings> ServiceSettings::FromJson(const Json& document) {
    ServiceSettings s;
    try {
        s.loadLatencySeconds = Seconds(document, "loadLatencySeconds", s.loadLatencySeconds);
        s.interstitialSeconds = Seconds(document, "interstitialSeconds", s.interstitialSeconds);
        s.rewardedSeconds = Seconds(document, "rewardedSeconds", s.rewardedSeconds);
        s.appOpenSeconds = Seconds(document, "appOpenSeconds", s.appOpenSeconds);
        if (document.contains("primary"))
            ReadPrimary(document.at("primary"), s);
        if (document.contains("secondary"))
            ReadSecondary(document.at("secondary"), s);
        if (document.contains("houseAds"))
            for (const Json& card : document.at("houseAds"))
                s.houseAds.push_back(
                    {card.at("title").get<std::string>(), card.at("line").get<std::string>()});
        if (document.contains("purchases")) {
            const Json& purchases = document.at("purchases");
            s.purchaseInitFailure = purchases.value("initialisationFailure", std::string());
            if (purchases.contains("unavailable"))
                s.unavailableProducts = purchases.at("unavailable").get<std::vector<std::string>>();
            if (purchases.contains("titles"))
                for (const auto& [id, title] : purchases.at("titles").items())
                    s.productTitles[id] = title.get<std::string>();
        }
    } catch (const std::exception& e) {
        return Failure(std::string(kContentPath) + ": " + e.what());
    }
    return s;
}

Result<ServiceSettings> ServiceSettings::Load(ContentLibrary& content) {
    try {
        return FromJson(content.Document(kContentPath));
    } catch (const std::exception& e) {
        // FromJson already turns its own exceptions into a Failure, so this catch is for what
        // fetching the document throws, and the text is passed on without the path prefix.
        return Failure(e.what());
    }
}

}  // namespace ff
