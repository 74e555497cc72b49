/*
 * Exposes one operation by name that switches from cut-scene to play: it starts the match first,
 * then deactivates the level's cut-scene object and the cut-scene interface. Without a match or
 * level manager, the matching step is skipped.
 */
#include "level/CutSceneManager.h"

#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(CutSceneManager)

void CutSceneManager::Describe(TypeBuilder<CutSceneManager>& t) {
    t.Operation("StartGame", &CutSceneManager::StartGame);
}

void CutSceneManager::StartGame() {
    GameManager* match = GameManager::Instance;
    if (match)
        match->StartGame();
    if (LevelManager::Instance)
        LevelManager::Instance->GetStartCutSceneObj()->SetActive(false);
    if (match && match->cutSceneUi)
        match->cutSceneUi->SetActive(false);
}

}  // namespace ff
