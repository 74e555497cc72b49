#pragma once
// State-enter hook: copies its authored state into the player on the animator's object.
#include "core/PlayerSate.h"
#include "platform/anim/StateHook.h"

namespace ff {

class SetPlayerState : public StateHook {
    FF_TYPE(SetPlayerState, StateHook)
public:
    static void Describe(TypeBuilder<SetPlayerState>& t);
    // An object without a player changes nothing.
    void OnStateEnter(SceneObject& animatorObject) override;

    PlayerSate playerSate = PlayerSate::Non;
};

}  // namespace ff
