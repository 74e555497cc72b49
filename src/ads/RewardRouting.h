#pragma once
// Who receives a rewarded ad's outcome: the ad network controllers call this when a rewarded ad
// closes or fails to show, on the main loop.
namespace ff {

// Earned in the level scene: the chest refill or the revive, by the match's reward type; not
// earned in the level scene: the match's skip handler; earned in the main menu: the spin wheel.
void RouteRewardedAdOutcome(bool earned);

}  // namespace ff
