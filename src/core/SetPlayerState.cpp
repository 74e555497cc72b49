/*
 * The animator drives the player's state here: entering the animation state overwrites the
 * holder's previous value with the one set in content, unconditionally.
 */
#include "core/SetPlayerState.h"

#include "core/PlayerStateHolder.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(SetPlayerState)

void SetPlayerState::Describe(TypeBuilder<SetPlayerState>& t) {
    t.Field("playerSate", &SetPlayerState::playerSate);
}

void SetPlayerState::OnStateEnter(SceneObject& animatorObject) {
    if (auto* player = animatorObject.GetComponent<PlayerStateHolder>())
        player->playerSate = playerSate;
}

}  // namespace ff
