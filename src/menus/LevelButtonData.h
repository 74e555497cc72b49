#pragma once
// One level button on the level selection screen, authored locked: not interactable, lock shown.
// A press on it while locked shakes the tile and rattles the lock; once unlocked it shows the best
// stars won in its level.
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace ff {

class AudioClip;
class Button;
class RectTransform;
class Text;

class LevelButtonData : public Component {
    FF_TYPE(LevelButtonData, Component)
public:
    static void Describe(TypeBuilder<LevelButtonData>& t);
    void Update() override;

    void Unlock();
    // Shows 0..3 best stars ("" for none won yet).
    void ShowStars(int stars);
    // The tile's answer to a press while it is locked.
    void Refuse();
    bool shaking() const { return _shakeLeft > 0; }
    // "★★☆" for two of three; empty for none.
    static std::string StarsText(int stars);

    Ref<Button> button;
    Ref<SceneObject> lockImg;
    Ref<Text> starsText;
    std::shared_ptr<AudioClip> lockedSound;
    // The shake: seconds of real time, and the widest swing in reference pixels.
    float shakeSeconds = 0.35f;
    float shakeAmplitude = 18;

private:
    void PlaceShake(float offset);

    float _shakeLeft = 0;
    Vec2 _restPosition{0};
};

}  // namespace ff
