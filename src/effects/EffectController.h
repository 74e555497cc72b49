#pragma once
// The coin fly-in: a burst of coin pieces shown at a reward's source gathers at its centre and
// flies into the coin label, which rolls up by the reward as the first coin lands. Presentation
// only: whoever pays the reward has already stored it. The root switches itself off when done.
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace ff {

class AudioClip;
class Text;

class EffectController : public Component {
    FF_TYPE(EffectController, Component)
public:
    static void Describe(TypeBuilder<EffectController>& t);

    void OnActivate() override;

    // Flies the coins from `from` (a point on the canvas, in reference pixels) into `target`;
    // `label` rolls up by `coins` (null keeps the label already set). A fly-in still under way
    // keeps flying and lands with the new amount and label.
    void FlyCoins(Vec2 from, int coins, Text* label = nullptr);
    // The same, from the centre of a user-interface element (a reward tile, a claim panel).
    void FlyCoinsFrom(const SceneObject& source, int coins, Text* label = nullptr);
    bool running() const { return object().activeSelf(); }

    Ref<SceneObject> target;
    std::vector<Ref<SceneObject>> effect;
    std::shared_ptr<AudioClip> coinAddSound;
    int totalCoins = 0;
    Ref<Text> mainText;
    Ref<Text> effectText;

private:
    Sequence Reveal();
    void ResetPieces();

    // The pieces' authored offsets, recorded at the first activation so every later flight starts
    // from the same layout.
    std::vector<Vec2> _restPositions;
    SequenceId _reveal = 0;
};

}  // namespace ff
