#pragma once
// The heads-up display's enemy bar, shown only while a fight is on: it follows the enemy hit last
// and, once that one is down, the next living enemy of the group; before a fight, between groups
// and after the last knock-out it is hidden, so it never shows a stale "0%".
#include <vector>

#include "platform/scene/Component.h"

namespace ff {

class EnemyHealth;

class EnemyHealthBar : public Component {
    FF_TYPE(EnemyHealthBar, Component)
public:
    static void Describe(TypeBuilder<EnemyHealthBar>& t);
    static inline EnemyHealthBar* Instance = nullptr;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

    // An enemy took a blow: the bar shows that one from now on.
    void Follow(EnemyHealth& enemy);
    const EnemyHealth* shown() const { return _shown.Get(); }

    // The objects that make up the bar (name, bar, percentage); shown and hidden together.
    std::vector<Ref<SceneObject>> parts;

private:
    EnemyHealth* NextLivingEnemy() const;
    void Draw(const EnemyHealth& enemy);
    void SetShown(bool shown);

    Ref<EnemyHealth> _shown;
    bool _visible = true;
};

}  // namespace ff
