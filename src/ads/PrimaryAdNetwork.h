#pragma once
// What the ad manager asks of the primary ad network's controller. The controller registers
// itself while it lives; with none registered every one of its ads counts as not ready.
namespace ff {

class PrimaryAdNetwork {
public:
    virtual ~PrimaryAdNetwork() = default;
    static PrimaryAdNetwork* Current() { return _current; }
    // The controller sets itself when it takes the slot and clears it when it goes.
    static void SetCurrent(PrimaryAdNetwork* network) { _current = network; }

    virtual bool IsLoadedInterstitialAd() const = 0;
    virtual bool IsLoadedRewardedAd() const = 0;
    virtual bool IsLoadedRewardInterstitialAd() const = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowRewardedAd() = 0;
    virtual void ShowRewardedInterstitialAd() = 0;

private:
    static inline PrimaryAdNetwork* _current = nullptr;
};

}  // namespace ff
