#include "app/ContentCheck.h"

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

}  // namespace

int CheckContent(Engine& engine, std::ostream& out) {
    ContentLibrary& content = engine.content();
    int problems = 0;
    for (const auto& name : content.SceneNames())
        problems += Check(out, [&] { content.BuildScene(name); });
    for (const auto& path : content.Files("templates", ".json"))
        problems += Check(out, [&] {
            auto source = content.LoadTemplate(path);
            // Building it proves its components, fields and "./" references are sound.
            SceneObject staging("staging");
            LoadContext context(content, nullptr, path);
            ObjectBuilder(context).Build(source->description(), staging);
            context.RunDeferred();
        });
    for (const auto& path : content.Files("assets", ".json"))
        problems += Check(out, [&] { content.LoadAsset(path, Asset::StaticType()); });
    return problems;
}

}  // namespace ff
