#pragma once
// The level selection screen: unlocks the buttons whose keys are set, scrolls to the newest
// unlocked level, and leaves for a level (through the loading screen) or back to the menu.
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace ff {

class AudioClip;
class LevelButtonData;
class Scrollbar;
class Text;
struct AsyncLoad;

class LevelSelection : public Component {
    FF_TYPE(LevelSelection, Component)
public:
    static void Describe(TypeBuilder<LevelSelection>& t);

    void Start() override;
    void Update() override;

    // Stores the 1-based level number and goes to the level through the loading screen.
    void OnLevelButtonClick(int level);
    void Back();
    void ActivateScene();
    void ActivateSceneBack();
    bool Move() const { return _move; }
    void SetMove(bool move) { _move = move; }
    int currentLevel() const { return _currentLevel; }

    Ref<SceneObject> blackout;
    Ref<SceneObject> blackIn;
    Ref<SceneObject> blackInBack;
    Ref<Text> coinText;
    std::vector<Ref<LevelButtonData>> levelButtons;
    Ref<Scrollbar> scrollbar;
    std::vector<float> scrollbarValues;
    std::shared_ptr<AudioClip> clickSound;

private:
    void LevelUnlock();
    // The scroll target; a list of positions shorter than the buttons need ends at its last one.
    float ScrollTarget() const;

    int _currentLevel = 0;
    bool _move = false;
    std::shared_ptr<AsyncLoad> _operation;
};

}  // namespace ff
