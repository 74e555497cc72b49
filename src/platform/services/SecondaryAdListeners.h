#pragma once
// What the secondary network's ad service reports, and to whom: its three listener roles. Every
// call arrives on the main loop.
#include <string>

namespace ff {

enum class VexaAdsInitializationError { Unknown, InternalError, InvalidArgument };
enum class VexaAdsLoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class VexaAdsShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    AlreadyShowing,
    InternalError
};
// How a show ended: the values are the ones the network reports.
enum class VexaAdsShowCompletionState { Skipped = 0, Completed = 1, Unknown = 2 };

// "NO_FILL", "NOT_READY", ...: the names the network gives its codes.
const char* ErrorName(VexaAdsInitializationError error);
const char* ErrorName(VexaAdsLoadError error);
const char* ErrorName(VexaAdsShowError error);

struct VexaAdsInitializationListener {
    virtual ~VexaAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(VexaAdsInitializationError error, const std::string& message) = 0;
};

struct VexaAdsLoadListener {
    virtual ~VexaAdsLoadListener() = default;
    virtual void OnVexaAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnVexaAdsFailedToLoad(const std::string& placementId, VexaAdsLoadError error,
                                       const std::string& message) = 0;
};

struct VexaAdsShowListener {
    virtual ~VexaAdsShowListener() = default;
    virtual void OnVexaAdsShowFailure(const std::string& placementId, VexaAdsShowError error,
                                      const std::string& message) = 0;
    virtual void OnVexaAdsShowStart(const std::string& placementId) = 0;
    virtual void OnVexaAdsShowClick(const std::string& placementId) = 0;
    // `state` is a VexaAdsShowCompletionState value as the network sends it.
    virtual void OnVexaAdsShowComplete(const std::string& placementId, int state) = 0;
};

}  // namespace ff
