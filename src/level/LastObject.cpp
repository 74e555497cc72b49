/*
 * Raises the match's last-fight flag on activation; with no GameManager present it does nothing.
 */
#include "level/LastObject.h"

#include "level/GameManager.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(LastObject)

void LastObject::OnActivate() {
    if (GameManager::Instance)
        GameManager::Instance->isLastObject = true;
}

}  // namespace ff
