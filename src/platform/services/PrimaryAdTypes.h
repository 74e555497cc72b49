#pragma once
// The plain values the primary ad service passes to its users: requests, statuses, errors,
// rewards and paid values.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ff {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
constexpr int kAdFormatCount = 5;

enum class AdapterState { NotReady, Ready };

// What initialisation reports: each mediation adapter's class name and its state, in name order.
struct InitializationStatus {
    std::map<std::string, AdapterState> adapters;
};

// The settings of an ad request; every load takes a fresh one.
struct AdRequest {};

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

struct AdError {
    int code = 0;
    std::string message;
    // "code 3: No fill."
    std::string ToString() const { return "code " + std::to_string(code) + ": " + message; }
};

struct Reward {
    std::string type;
    double amount = 0;
};

// What an ad earned: micro-units of the currency.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

enum class AdPosition { Top, Bottom };
enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait };
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Standard() { return {}; }
};

}  // namespace ff
