/*
 * Plays the click and then loads the character selection scene directly, with no held-back step.
 */
#include "menus/ShopDoor.h"

#include <string>

#include "core/Helper.h"
#include "menus/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

namespace ff {

FF_REGISTER_TYPE(ShopDoor)

void ShopDoor::Describe(TypeBuilder<ShopDoor>& t) {
    t.Field("clickSound", &ShopDoor::clickSound);
    t.Operation("OpenShop", &ShopDoor::OpenShop);
}

void ShopDoor::OpenShop() {
    // The sound service outlives scene changes, so the click is not tied to the scene being left.
    SoundManager::PlayClick(clickSound);
    Engine::Current().scenes().LoadScene(std::string(Helper::Scenes::CharacterSelection));
}

}  // namespace ff
