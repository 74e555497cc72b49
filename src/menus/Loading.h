#pragma once
// The loading screen: loads the scene it was handed in Loading::Scene, holding it back until the
// screen's animation calls LoadScene.
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace ff {

struct AsyncLoad;

class Loading : public Component {
    FF_TYPE(Loading, Component)
public:
    static void Describe(TypeBuilder<Loading>& t);
    // The scene to load next; whoever sends the player through the loading screen sets it.
    static inline std::string Scene;

    void Start() override;
    // Lets the held-back scene replace the loading screen.
    void LoadScene();

    Ref<SceneObject> blackOutImg;

private:
    std::shared_ptr<AsyncLoad> _operation;
};

}  // namespace ff
