#include "level/AddKeys.h"

#include "core/Helper.h"
#include "menus/Chest.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(AddKeys)

void AddKeys::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag(Helper::Tags::Player))
        return;
    if (Chest::Instance)
        Chest::Instance->AddKey();
    // Switching off is what keeps the key from being picked up twice.
    object().SetActive(false);
}

}  // namespace ff
