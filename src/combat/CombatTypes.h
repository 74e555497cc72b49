#pragma once
// The small enumerations that blows and finishers are described with.
#include "platform/reflect/Enum.h"

namespace ff {

// The striking limb of a blow.
enum class BodyPart { LeftHand = 0, RightHand = 1, Leftfoot = 2, RightFoot = 3 };
FF_ENUM_NAMES(BodyPart, "LeftHand", "RightHand", "Leftfoot", "RightFoot");

// The reaction a blow asks of the fighter it lands on.
enum class ReactionType { SmallHit = 0, BigHit = 1, Knowckdown = 2 };
FF_ENUM_NAMES(ReactionType, "SmallHit", "BigHit", "Knowckdown");

// The power attack in progress; anything but Non means a finisher is running.
enum class PowerShotType { Non = 0, PowerShot = 1, PunchLastAttack = 2, KickLastAttack = 3 };
FF_ENUM_NAMES(PowerShotType, "Non", "PowerShot", "PunchLastAttack", "KickLastAttack");

}  // namespace ff
