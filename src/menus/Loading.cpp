/*
 * Starts loading the next scene in the background when the screen starts, keeps it from
 * activating, and releases it when LoadScene is called.
 */
#include "menus/Loading.h"

#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

namespace ff {

FF_REGISTER_TYPE(Loading)

void Loading::Describe(TypeBuilder<Loading>& t) {
    t.Field("blackOutImg", &Loading::blackOutImg);
    t.Operation("LoadScene", &Loading::LoadScene);
}

void Loading::Start() {
    if (blackOutImg)
        blackOutImg->SetActive(true);
    _operation = Engine::Current().scenes().LoadSceneAsync(Scene);
    _operation->allowSceneActivation = false;
}

void Loading::LoadScene() {
    // Until Start has run there is no load to release, and the call does nothing.
    if (_operation)
        _operation->allowSceneActivation = true;
}

}  // namespace ff
