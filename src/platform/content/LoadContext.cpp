/*
 * Resolves the object paths and asset references met while content is read, and reports a failure
 * at the place where the reference stands.
 */
#include "platform/content/LoadContext.h"

#include "platform/scene/SceneObject.h"

namespace ff {

SceneObject* LoadContext::FindObject(std::string_view path) {
    if (path == "." || path.starts_with("./")) {
        // With no file root set, "./" paths start from the scene root instead, and without either
        // the result is null.
        SceneObject* root = fileRoot() ? fileRoot() : _sceneRoot;
        return root ? root->Find(path.substr(1)) : nullptr;
    }
    if (path.starts_with("/"))
        return _sceneRoot ? _sceneRoot->Find(path.substr(1)) : nullptr;
    Fail("an object path starts with \"/\" (from the scene) or \"./\" (from this file): \"" +
         std::string(path) + "\"");
}

std::shared_ptr<Asset> LoadContext::LoadAsset(std::string_view path, const TypeInfo& type) {
    try {
        return _content.LoadAsset(path, type);
    } catch (const ContentError& e) {
        // Name both places: where the reference stands and what went wrong in the asset.
        Fail(std::string("in \"") + std::string(path) + "\": " + e.what());
    }
}

}  // namespace ff
