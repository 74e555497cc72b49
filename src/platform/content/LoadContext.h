#pragma once
// Reading content into a scene: "/" paths start at the scene root, "./" at the root of the file
// being read; assets come from the content library.
#include "platform/content/ContentLibrary.h"
#include "platform/reflect/ReadContext.h"

namespace ff {

class LoadContext : public ReadContext {
public:
    LoadContext(ContentLibrary& content, SceneObject* sceneRoot, std::string file)
        : ReadContext(std::move(file)), _content(content), _sceneRoot(sceneRoot) {}

    SceneObject* FindObject(std::string_view path) override;
    std::shared_ptr<Asset> LoadAsset(std::string_view path, const TypeInfo& type) override;
    ContentLibrary& content() { return _content; }

private:
    ContentLibrary& _content;
    SceneObject* _sceneRoot;
};

}  // namespace ff
