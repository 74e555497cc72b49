#pragma once
// The part of the player component that SetPlayerState writes; the player component derives from
// it next to its component base, so the hook needs nothing from the combat code.
#include "core/PlayerSate.h"

namespace ff {

class PlayerStateHolder {
public:
    virtual ~PlayerStateHolder() = default;

    PlayerSate playerSate = PlayerSate::Non;
};

}  // namespace ff
