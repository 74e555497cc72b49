#include "app/ContentCheck.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/LoadContext.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/Template.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

namespace ff {
namespace {

template <class F>
int Check(std::ostream& out, F&& load) {
    try {
        load();
        return 0;
    } catch (const ContentError& e) {
        out << e.what() << '\n';
        return 1;
    }
}

// Building a template proves its components, fields and "./" references are sound. A template
// may also name objects of the scene it is spawned into ("/GameManager"), so one that does not
// build on its own is sound when it builds inside one of the scenes.
void BuildTemplate(ContentLibrary& content, const std::string& path, SceneObject* sceneRoot) {
    auto source = content.LoadTemplate(path);
    SceneObject staging("staging");
    LoadContext context(content, sceneRoot, path);
    ObjectBuilder(context).Build(source->description(), staging);
    context.RunDeferred();
}

bool BuildsInAScene(ContentLibrary& content, const std::string& path,
                    const std::vector<std::unique_ptr<Scene>>& scenes) {
    for (const auto& scene : scenes) {
        try {
            BuildTemplate(content, path, &scene->root());
            return true;
        } catch (const ContentError&) {
            // Not this scene; the standalone error is the one reported if no scene fits.
        }
    }
    return false;
}

}  // namespace

int CheckContent(Engine& engine, std::ostream& out) {
    ContentLibrary& content = engine.content();
    int problems = 0;
    std::vector<std::unique_ptr<Scene>> scenes;
    for (const auto& name : content.SceneNames())
        problems += Check(out, [&] { scenes.push_back(content.BuildScene(name)); });
    for (const auto& path : content.Files("templates", ".json"))
        problems += Check(out, [&] {
            try {
                BuildTemplate(content, path, nullptr);
            } catch (const ContentError&) {
                if (!BuildsInAScene(content, path, scenes))
                    throw;
            }
        });
    for (const auto& path : content.Files("assets", ".json"))
        problems += Check(out, [&] { content.LoadAsset(path, Asset::StaticType()); });
    return problems;
}

}  // namespace ff
