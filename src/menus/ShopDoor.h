#pragma once
// The way into the character shop from the menus: a button bound to OpenShop leaves for the shop
// at once, with the menu's click.
#include <memory>

#include "platform/scene/Component.h"

namespace ff {

class AudioClip;

class ShopDoor : public Component {
    FF_TYPE(ShopDoor, Component)
public:
    static void Describe(TypeBuilder<ShopDoor>& t);

    void OpenShop();

    std::shared_ptr<AudioClip> clickSound;
};

}  // namespace ff
