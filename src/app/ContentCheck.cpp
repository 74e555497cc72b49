/*
 * Loads the whole content folder and gathers what is wrong with it in one report instead of
 * stopping at the first load error. Checker::Run takes the scenes first, then the rules that span
 * scenes, then templates and assets, because a template that does not build alone is tried inside
 * the scenes already built. Built scenes and templates stay alive in the checker: the report
 * refers to their objects, and the list of unplaced component types is drawn from them once Run is
 * over.
 */
#include "app/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ContentRuleMenus.h"
#include "app/ContentRuleReport.h"
#include "level/LevelManager.h"
#include "menus/LevelSelection.h"
#include "platform/content/Asset.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/LoadContext.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/Template.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

namespace ff {
namespace {

constexpr const char* kSceneFolder = "scenes/";
constexpr const char* kSceneEnding = ".scene.json";

// Building a template proves its components, fields and "./" references are sound. A template
// may also name objects of the scene it is spawned into ("/GameManager"), so one that does not
// build on its own is sound when it builds inside one of the scenes.
std::unique_ptr<SceneObject> BuildTemplate(ContentLibrary& content, const Template& source,
                                           SceneObject* sceneRoot) {
    // The template is built under a temporary parent, so its own root is child 0 of what is
    // returned. If the build throws, the unfinished tree is destroyed with this pointer.
    auto staging = std::make_unique<SceneObject>("staging");
    LoadContext context(content, sceneRoot, source.path());
    ObjectBuilder(context).Build(source.description(), *staging);
    // Deferred work runs once the tree stands. A ContentError thrown here counts as a failed
    // build, just like one from Build, and sends BuildAnywhere on to the next scene.
    context.RunDeferred();
    return staging;
}

std::unique_ptr<SceneObject> BuildAnywhere(ContentLibrary& content, const Template& source,
                                           const std::vector<std::unique_ptr<Scene>>& scenes) {
    try {
        return BuildTemplate(content, source, nullptr);
    } catch (const ContentError&) {
        for (const auto& scene : scenes) {
            try {
                return BuildTemplate(content, source, &scene->root());
            } catch (const ContentError&) {
                // Not this scene; the standalone error is the one reported if no scene fits.
            }
        }
        // The inner handlers have finished by now, so a bare throw passes on the standalone error
        // and not the last scene's. With no scenes built, the loop does nothing and the same error
        // goes out.
        throw;
    }
}

class Checker {
public:
    Checker(Engine& engine, std::ostream& out, const ContentRuleTypes& types)
        : _content(engine.content()), _report(out), _kinds(types) {}

    size_t Run() {
        // An empty or missing folder is no content at all, not sound content.
        if (Status folder = _content.CheckFolder(); !folder) {
            _report.Line(folder.error());
            return _report.count();
        }
        // Each item goes through Load by itself, so a failure does not keep the others from being
        // read. A scene that fails never reaches _scenes, and so takes no part in the checks
        // across scenes or in the building of templates.
        for (const auto& name : _content.SceneNames()) Load([&] { CheckScene(name); });
        CheckAcrossScenes();
        for (const auto& path : _content.Files("templates", ".json")) Load([&] { CheckTemplate(path); });
        // Assets are requested as the base type Asset, so one call serves every kind of asset
        // file. The result is dropped, since only a load error matters here.
        for (const auto& path : _content.Files("assets", ".json"))
            Load([&] { _content.LoadAsset(path, Asset::StaticType()); });
        return _report.count();
    }

    // Component types that no built scene or template carries, themselves or through a type
    // derived from them.
    std::vector<std::string> UnplacedComponentTypes() const {
        // Call this after Run, which fills _scenes and _templates. When the folder check fails
        // both stay empty, and every registered component type except Component itself comes out
        // as unplaced.
        std::set<const TypeInfo*> placed;
        for (const auto& scene : _scenes) CollectTypes(scene->root(), placed);
        for (const auto& staging : _templates) CollectTypes(*staging, placed);
        std::vector<std::string> unplaced;
        for (const TypeInfo* type : TypeRegistry::Get().All()) {
            if (type->category != TypeCategory::Component || type == &Component::StaticType())
                continue;
            // A placed type also counts for its bases: if D derives from B, placing D marks both
            // as used, while placing only B leaves D on the list.
            const bool used =
                std::any_of(placed.begin(), placed.end(), [&](const TypeInfo* p) { return p->IsA(*type); });
            if (!used)
                unplaced.push_back(type->name);
        }
        std::sort(unplaced.begin(), unplaced.end());
        return unplaced;
    }

private:
    static void CollectTypes(const SceneObject& object, std::set<const TypeInfo*>& types) {
        for (const auto& c : object.components()) types.insert(&c->Type());
        for (const auto& child : object.children()) CollectTypes(*child, types);
    }

    // Only ContentError becomes a line of the report; an exception of another type leaves Run and
    // ends the check.
    template <class F>
    void Load(F&& load) {
        try {
            load();
        } catch (const ContentError& e) {
            _report.Line(e.what());
        }
    }

    void CheckScene(const std::string& name) {
        std::unique_ptr<Scene> scene = _content.BuildScene(name);
        const std::string file = kSceneFolder + name + kSceneEnding;
        const Json& document = _content.Document(file);
        // Trace walks a description beside the built tree, but a scene file lists its top objects
        // under "objects". They are moved under "children" of a made-up root, so that the
        // description has the same shape as the scene's root object.
        Json root = Json::object();
        if (auto objects = document.find("objects"); objects != document.end())
            root["children"] = *objects;
        _report.Trace(_content, root, scene->root(), file);
        CheckContentRules(scene->root(), _kinds, _report);
        CheckPictures(scene->root());
        _scenes.push_back(std::move(scene));
    }

    template <class T>
    static void Collect(const SceneObject& object, std::vector<const T*>& found) {
        if (const T* c = object.GetComponent<T>())
            found.push_back(c);
        for (const auto& child : object.children()) Collect(*child, found);
    }

    void CheckAcrossScenes() {
        std::vector<const LevelManager*> managers;
        std::vector<const LevelSelection*> selections;
        for (const auto& scene : _scenes) {
            Collect(scene->root(), managers);
            Collect(scene->root(), selections);
        }
        // Every manager is checked against every selection, wherever they were found: two managers
        // and three selections give six checks, and none of either gives no check.
        for (const LevelManager* manager : managers)
            for (const LevelSelection* selection : selections)
                CheckLevelsForButtons(*manager, *selection, _report);
    }

    // A picture that is not there draws as a flat colour; the designer should hear of it.
    void CheckPictures(const SceneObject& object) {
        if (const Image* image = object.GetComponent<Image>(); image && !image->picture.empty()) {
            // The overload with an error code returns false when the disk cannot be read. The
            // throwing one would raise filesystem_error, which Load does not catch.
            std::error_code error;
            if (!IsSafeContentPath(image->picture) ||
                !std::filesystem::is_regular_file(_content.root() / image->picture, error))
                _report.Problem(object,
                                "picture \"" + image->picture + "\" is not a file of the content folder");
        }
        for (const auto& child : object.children()) CheckPictures(*child);
    }

    void CheckTemplate(const std::string& path) {
        auto source = _content.LoadTemplate(path);
        std::unique_ptr<SceneObject> staging = BuildAnywhere(_content, *source, _scenes);
        SceneObject* root = staging->child(0);
        if (!root)
            return;
        _report.Trace(_content, source->description(), *root, path);
        CheckContentRules(*root, _kinds, _report);
        CheckPictures(*root);
        _templates.push_back(std::move(staging));
    }

    ContentLibrary& _content;
    ContentRuleReport _report;
    ContentRuleKinds _kinds;
    std::vector<std::unique_ptr<Scene>> _scenes;
    // Kept until the end: the report knows built objects by address.
    std::vector<std::unique_ptr<SceneObject>> _templates;
};

}  // namespace

int CheckContent(Engine& engine, std::ostream& out, const ContentRuleTypes& types,
                 std::vector<std::string>* unplaced) {
    Checker checker(engine, out, types);
    const size_t problems = checker.Run();
    // Unplaced types are handed over separately and do not add to the returned number of problems.
    if (unplaced)
        *unplaced = checker.UnplacedComponentTypes();
    return static_cast<int>(problems);
}

}  // namespace ff
