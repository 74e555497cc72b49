#pragma once
// What a level is worth and how long it runs when its content does not say: the one place both
// the level record and the running level's settings take their defaults from.

namespace ff::level_defaults {

inline constexpr int kPasses = 1;
inline constexpr int kSeconds = 90;
inline constexpr int kScore = 500;
inline constexpr int kThreeStarSeconds = 40;
inline constexpr int kTwoStarSeconds = 20;

}  // namespace ff::level_defaults
