#pragma once
// Activates the level the player chose: the level object numbered by the stored "level".
#include <vector>

#include "platform/scene/Component.h"

namespace ff {

class LevelManager : public Component {
    FF_TYPE(LevelManager, Component)
public:
    static void Describe(TypeBuilder<LevelManager>& t);
    static inline LevelManager* Instance = nullptr;

    void OnCreate() override;
    void OnDestroy() override;

    // Activates the current level's object; activating an active one changes nothing.
    void LevelSelection();
    // The 0-based index of the stored "level". A stored number outside 1..levels (a damaged or
    // hand-edited store) opens the first level rather than failing.
    int GetCurrentLevel() const;
    // The object carrying the level manager; the optional start cut-scene lives on it.
    SceneObject* GetStartCutSceneObj() const { return &object(); }

    std::vector<Ref<SceneObject>> levels;
};

}  // namespace ff
