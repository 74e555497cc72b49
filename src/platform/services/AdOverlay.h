#pragma once
// What the player sees of the stand-in services: a full-screen ad of our own (a house ad card
// with a countdown), the banner strip at the top of the screen, and the test purchase
// confirmation. The objects live in the scene that persists across loads, on a canvas above every
// other; main thread only.
#include <functional>
#include <optional>
#include <string>

#include "platform/scene/Ref.h"
#include "platform/services/ServiceSettings.h"

namespace ff {

class Engine;
class SceneObject;
class Text;
class Button;

class AdOverlay {
public:
    struct FullScreenAd {
        std::string label;  // "Interstitial ad", "Rewarded ad", ...
        HouseAd card;
        double seconds = 5;
        // A rewarded ad may be closed at any time but grants its reward only when its countdown
        // completes; the others may be closed once their countdown has ended.
        bool rewarded = false;
        std::function<void()> onEarned;
        std::function<void()> onClosed;
    };
    struct Confirmation {
        std::string title;
        std::string line;
        std::function<void()> onConfirm;
        std::function<void()> onCancel;
    };

    explicit AdOverlay(Engine& engine);

    void Show(FullScreenAd ad);
    void Confirm(Confirmation confirmation);
    bool showingAd() const { return _ad.has_value(); }
    bool confirming() const { return _confirmation.has_value(); }
    // Seconds left on the ad's countdown (0 when it has ended or no ad is up).
    double remaining() const { return _ad ? _remaining : 0; }
    bool earned() const { return _earned; }
    // The button that ends the ad on screen as seen to the end, once its countdown is over (a
    // rewarded ad's SKIP before that is not it); null otherwise. A player waiting out an ad
    // presses this.
    const Button* closeWhenFinished() const;
    // Real time passes for the countdown.
    void Tick(double realSeconds);
    // The player's close button: ignored while an interstitial's countdown runs.
    void PressClose();
    // Ends the ad on screen now: as watched to the end (earned) or closed early.
    void Finish(bool watchedToEnd);
    // The confirmation's answer.
    void Answer(bool confirmed);

    void ShowBanner(const std::string& text);
    void HideBanner();
    bool bannerShown() const;

private:
    void Build();
    void Refresh();
    void Close();
    void SetCard(const std::string& tag, const std::string& title, const std::string& line);

    Engine& _engine;
    std::optional<FullScreenAd> _ad;
    std::optional<Confirmation> _confirmation;
    double _remaining = 0;
    bool _earned = false;
    int _shownSeconds = -1;
    Ref<SceneObject> _screen, _banner;
    Ref<Text> _tag, _title, _line, _countdown, _closeLabel, _secondLabel, _bannerText;
    Ref<SceneObject> _close, _second;
};

}  // namespace ff
