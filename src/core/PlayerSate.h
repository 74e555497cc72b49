#pragma once
// What the player's animation controller is doing, as the fighters' logic needs to know; written
// by the SetPlayerState hooks on the controller's states.
#include "platform/reflect/Enum.h"

namespace ff {

enum class PlayerSate { Non, Attack, Reaction, Dead, KnifeThrow, PowerShot };
FF_ENUM_NAMES(PlayerSate, "Non", "Attack", "Reaction", "Dead", "KnifeThrow", "PowerShot");

}  // namespace ff
