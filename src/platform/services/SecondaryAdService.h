#pragma once
// The stand-in for the secondary network's ad SDK: initialisation with a game identifier and
// test mode, and load and show of named placements. Its listener calls are delivered on the main
// loop, at the start of a frame. A placement listed as rewarded reports "completed" only when
// its countdown ran out, "skipped" when it was closed early.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/services/SecondaryAdListeners.h"
#include "platform/services/ServiceSettings.h"

namespace ff {

class AdOverlay;

class SecondaryAdService {
public:
    SecondaryAdService(AdOverlay& overlay, ServiceSettings settings);
    ~SecondaryAdService();

    static SecondaryAdService* Current() { return _current; }
    static void SetCurrent(SecondaryAdService* service) { _current = service; }

    void Initialize(std::string gameId, bool testMode, VexaAdsInitializationListener* listener);
    void Load(std::string placementId, VexaAdsLoadListener* listener);
    void Show(std::string placementId, VexaAdsShowListener* listener);
    // A listener that goes away hears nothing more.
    void Forget(const void* listener);

    // Steering for tests and QA: the next answered load of the placement fills or fails, its
    // next show fails, the next finished show reports the unknown state.
    void SetNextLoad(const std::string& placementId, bool fill);
    void FailNextShow(const std::string& placementId);
    // Every load that is not steered one by one fills, or fails, whatever the settings say.
    void SetFillAll(std::optional<bool> fill) { _fillAll = fill; }
    void ReportNextCompletionUnknown() { _nextUnknown = true; }
    void Tick(double realSeconds);

    bool initialized() const { return _initialized; }
    bool testMode() const { return _testMode; }
    const std::string& gameId() const { return _gameId; }
    bool IsLoaded(const std::string& placementId) const { return _loaded.count(placementId) != 0; }
    size_t pendingRequests() const { return _requests.size(); }
    std::optional<std::string> showing() const { return _showing; }

private:
    struct Request {
        double due;
        // Empty once the listener has gone: the answer still changes the service's state.
        const void* listener;
        std::function<void(bool listening)> answer;
    };
    bool Fills(const std::string& placementId);
    bool Rewarded(const std::string& placementId) const;
    void Deliver(const void* listener, std::function<void()> call);
    void Ended(const std::string& placementId, VexaAdsShowListener* listener, bool watchedToEnd);

    static inline SecondaryAdService* _current = nullptr;
    AdOverlay& _overlay;
    const ServiceSettings _settings;
    double _now = 0;
    std::vector<Request> _requests;
    // Listener calls waiting for the next frame.
    std::vector<Request> _deliveries;
    std::map<std::string, bool, std::less<>> _nextFill;
    std::set<std::string, std::less<>> _failNextShow;
    std::set<std::string, std::less<>> _loaded;
    std::optional<std::string> _showing;
    std::string _gameId;
    bool _testMode = false;
    bool _initialized = false;
    bool _nextUnknown = false;
    std::optional<bool> _fillAll;
    size_t _cards = 0;
};

}  // namespace ff
