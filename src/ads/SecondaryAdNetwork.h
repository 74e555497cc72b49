#pragma once
// What the ad manager asks of the secondary ad network's controller, the fallback for every ad.
// With none registered its ads count as not ready and nothing is asked of it.
namespace ff {

class SecondaryAdNetwork {
public:
    virtual ~SecondaryAdNetwork() = default;
    static SecondaryAdNetwork* Current() { return _current; }
    static void SetCurrent(SecondaryAdNetwork* network) { _current = network; }

    virtual bool IsLoadedRewardedVideo() const = 0;
    // Shows the video if one is loaded, otherwise starts loading one.
    virtual void ShowVideoAd() = 0;
    virtual void ShowRewardedVideoAd() = 0;

private:
    static inline SecondaryAdNetwork* _current = nullptr;
};

}  // namespace ff
