#pragma once
// Ends a level's start cut-scene: its end signal starts the match and hides the cut-scene.
#include "platform/scene/Component.h"

namespace ff {

class CutSceneManager : public Component {
    FF_TYPE(CutSceneManager, Component)
public:
    static void Describe(TypeBuilder<CutSceneManager>& t);
    void StartGame();
};

}  // namespace ff
