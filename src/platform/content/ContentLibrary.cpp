/*
 * Turns content paths into parsed JSON documents, shared assets and built scenes. A path is
 * checked and resolved, read and parsed once, and kept in a document cache; finished assets and
 * templates go into a second cache that both share. Template instances are expanded as plain JSON:
 * the template's document is copied, its children expanded recursively, then the instance's own
 * values laid over the copy. Scenes are built anew on each call from the cached document. The sets
 * of paths being loaded or expanded are members, so nested calls made through a reading context
 * can detect a cycle.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/content/Asset.h"
#include "platform/content/LoadContext.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/Template.h"
#include "platform/reflect/BoundedJson.h"
#include "platform/reflect/Codecs.h"
#include "platform/scene/Scene.h"

namespace ff {
namespace {

// A scene's name is its content path without these two parts: "dojo" stands for
// "scenes/dojo.scene.json". BuildScene and HasScene add them, SceneNames strips them.
constexpr std::string_view kSceneFolder = "scenes/";
constexpr std::string_view kSceneEnding = ".scene.json";

// "line 3, column 14" for a byte offset of a parse error.
std::string LineAndColumn(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// A reading context for asset files: assets stand alone and cannot name scene objects.
class AssetContext : public ReadContext {
public:
    // Keeps the library by reference so that an asset naming another asset loads it through the
    // same caches and the same cycle check.
    AssetContext(ContentLibrary& content, std::string file)
        : ReadContext(std::move(file)), _content(content) {}
    SceneObject* FindObject(std::string_view) override { Fail("an asset cannot refer to scene objects"); }
    std::shared_ptr<Asset> LoadAsset(std::string_view path, const TypeInfo& type) override {
        return _content.LoadAsset(path, type);
    }

private:
    ContentLibrary& _content;
};

// Whether `path` is `folder` or lies under it; both canonical.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Compares whole path components, not characters, so "/data/content2" is not within
    // "/data/content", while "/data/content/hits" is. The folder contains the path exactly when
    // all its components were matched.
    const auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return folderEnd == folder.end();
}

}  // namespace

bool IsSafeContentPath(std::string_view path) {
    // Content paths are relative and use forward slashes only, which also keeps one spelling per
    // file as a cache key.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound includes path.size() so that a trailing slash is seen: for "hits/" the second
    // round starts at 5, the length, finds an empty part and refuses it. "a//b" and "a/../b" fail
    // at their middle part.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

ContentLibrary::ContentLibrary(std::filesystem::path root) : _root(std::move(root)) {}

// Links are followed to where they lead: a file or folder linked from outside the content is
// refused before it is read, so that nothing outside is loaded or quoted in an error.
std::filesystem::path ContentLibrary::Resolve(std::string_view path) const {
    if (!IsSafeContentPath(path))
        throw ContentError(std::string(path) + ": not a path inside the content folder");
    std::error_code error;
    // canonical needs the file to exist, so a missing file ends here as "cannot be read". The
    // error_code form keeps failures as ContentError instead of a filesystem exception.
    const auto file = std::filesystem::canonical(_root / std::filesystem::path(std::string(path)), error);
    if (error)
        throw ContentError(std::string(path) + ": cannot be read");
    // The root is made canonical too: it may be relative or itself reached through a link, and
    // IsWithin compares component by component.
    const auto root = std::filesystem::canonical(_root, error);
    if (error || !IsWithin(file, root))
        throw ContentError(std::string(path) + ": leads outside the content folder");
    return file;
}

const Json& ContentLibrary::Document(std::string_view path) {
    if (auto it = _documents.find(path); it != _documents.end())
        return it->second;
    // Only a path not yet cached is resolved and read, so a later change on disk is not noticed
    // once a document is held.
    const auto file = Resolve(path);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ContentError(std::string(path) + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return AddDocument(std::string(path), buffer.str());
}

const Json& ContentLibrary::AddDocument(std::string path, std::string_view text) {
    // Parsing ends before the cache is touched: a text that fails leaves no entry behind and does
    // not disturb a document already held under this path.
    BoundedJson parsed = BoundedJson::Parse(text, /*allowComments=*/true);
    if (!parsed) {
        const std::string where = parsed.errorByte ? LineAndColumn(text, *parsed.errorByte) + ": " : "";
        throw ContentError(path + ": " + where + "not valid JSON: " + parsed.error);
    }
    // An existing document under the path is replaced, but assets already built from it stay in
    // _assets as they were.
    Json& slot = _documents[std::move(path)];
    slot = std::move(parsed.value);
    return slot;
}

std::shared_ptr<Asset> ContentLibrary::LoadAsset(std::string_view path, const TypeInfo& expected) {
    // Templates take their own way because their file is an object description, not a record with
    // a registered asset "type".
    if (&expected == &Template::StaticType())
        return LoadTemplate(path);
    if (auto it = _assets.find(path); it != _assets.end()) {
        // The cache is keyed by path alone, so the type must be checked again on each hit: the
        // same file may be asked for as a different type than the first time.
        if (!it->second->Type().IsA(expected))
            throw ContentError(std::string(path) + ": is a " + it->second->Type().name + ", not a " +
                               expected.name);
        return it->second;
    }
    // A path still in _loading means that reading its fields led back to it. It is not in _assets
    // yet, so without this check the recursion would not end.
    if (_loading.contains(path))
        throw ContentError(std::string(path) + ": refers back to itself");
    const Json& document = Document(path);
    AssetContext context(*this, std::string(path));
    // Must come before the lookup below: document is const, and operator[] on a const object
    // requires the key to exist.
    if (!document.is_object() || !document.contains("type"))
        context.Fail("an asset is an object with a \"type\"");
    const std::string typeName = document["type"].is_string() ? document["type"].get<std::string>() : "";
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type || type->category != TypeCategory::Asset || !type->createAsset) {
        PathScope at(context, "type");
        context.Fail("unknown asset type \"" + typeName + "\"");
    }
    if (!type->IsA(expected)) {
        PathScope at(context, "type");
        context.Fail("a " + expected.name + " is needed here, this is a " + typeName);
    }
    // Marked only after the type checks, so their failures have nothing to undo. From here on,
    // each way out must erase the mark, or later loads of this path would be refused as circular.
    _loading.emplace(path);
    auto asset = type->createAsset();
    asset->SetPath(std::string(path));
    try {
        // Works on a copy, since the cached document must keep its "type", which is not one of the
        // asset's fields.
        Json fields = document;
        fields.erase("type");
        codec::ReadFields(static_cast<Asset*>(asset.get()), *type, fields, context);
        // Deferred work runs before OnLoaded, which checks and derives from the finished fields.
        context.RunDeferred();
        asset->OnLoaded(context);
    } catch (const Json::exception& e) {
        // The mark goes first because Fail leaves by throwing. Going through Fail gives a bare
        // JSON error the context's file and location.
        _loading.erase(_loading.find(path));
        context.Fail(JsonErrorReason(e.what()));
    } catch (...) {
        _loading.erase(_loading.find(path));
        throw;
    }
    _loading.erase(_loading.find(path));
    // Cached only once OnLoaded has succeeded, so a half-read asset is never shared and a failed
    // load can be tried again.
    _assets.emplace(std::string(path), asset);
    return asset;
}

std::shared_ptr<Template> ContentLibrary::LoadTemplate(std::string_view path) {
    if (auto it = _assets.find(path); it != _assets.end()) {
        if (auto t = std::dynamic_pointer_cast<Template>(it->second))
            return t;
        throw ContentError(std::string(path) + ": is not a template");
    }
    AssetContext context(*this, std::string(path));
    auto result = std::make_shared<Template>();
    result->SetPath(std::string(path));
    // Expands an instance that names only the template and overrides nothing, so nested templates,
    // limits and cycles are handled by the same code as instances in a scene.
    result->SetDescription(ExpandInstance(Json{{"template", std::string(path)}}, context));
    _assets.emplace(std::string(path), result);
    return result;
}

// Counts an object of the expansion under way and how deep it sits, failing past the limits.
class ContentLibrary::ExpansionGuard {
public:
    // Fails before it counts itself in: a constructor that throws runs no destructor.
    ExpansionGuard(ContentLibrary& library, ReadContext& context) : _library(library) {
        // Depth 0 means an outermost expansion is starting, so the object count begins afresh;
        // nested guards add to the same count. Limiting depth alone would not do: templates that
        // each hold ten of the next multiply to 1000 objects after three levels.
        if (_library._expansionDepth == 0)
            _library._expandedObjects = 0;
        if (++_library._expandedObjects > _library._objectLimit)
            context.Fail("expands to more than " + std::to_string(_library._objectLimit) + " objects");
        if (_library._expansionDepth >= kMaxObjectDepth)
            context.Fail("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        ++_library._expansionDepth;
    }
    ~ExpansionGuard() { --_library._expansionDepth; }
    ExpansionGuard(const ExpansionGuard&) = delete;
    ExpansionGuard& operator=(const ExpansionGuard&) = delete;

private:
    ContentLibrary& _library;
};

// The instance must have a "template" key, as both callers here ensure. The result is a full
// object description with no template reference left to expand at its root.
Json ContentLibrary::ExpandInstance(const Json& instance, ReadContext& context) {
    ExpansionGuard guard(*this, context);
    const std::string path = [&] {
        PathScope at(context, "template");
        return codec::ReadText(instance["template"], context);
    }();
    // _expanding holds the chain of templates now open, not all those seen: A holding B twice is
    // fine, but A holding B holding A finds A in [A, B] and fails.
    if (std::find(_expanding.begin(), _expanding.end(), path) != _expanding.end())
        context.Fail("template \"" + path + "\" contains itself");
    if (!IsSafeContentPath(path))
        context.Fail("not a path inside the content folder: \"" + path + "\"");
    Json expanded;
    try {
        // Assigns a copy, so expanding and overriding never alter the cached document that other
        // instances start from.
        expanded = Document(path);
    } catch (const ContentError& e) {
        // Raised again through the context so that the message also tells where the template was
        // referred to.
        context.Fail(e.what());
    }
    if (!expanded.is_object())
        context.Fail("\"" + path + "\" is not an object description");
    _expanding.push_back(path);
    // Popped on errors too: a failed load must not leave the template marked as being expanded.
    struct PopOnExit {
        std::vector<std::string>& stack;
        ~PopOnExit() { stack.pop_back(); }
    } pop{_expanding};
    {
        // Errors inside the template's children are reported against the template's file. The
        // scope closes before the instance's keys are applied, so errors in those point at the
        // file that holds the instance.
        FileScope scope(context, path, nullptr);
        expanded = ExpandChildren(std::move(expanded), context);
    }
    expanded["$file"] = path;
    // Instance values come last and win over the template's. A transform is merged part by part:
    // if the instance gives only a position, the template's rotation and scale remain.
    for (const auto& [key, value] : instance.items()) {
        if (key == "template")
            continue;
        PathScope at(context, key);
        if (key == "name" || key == "tag" || key == "active")
            expanded[key] = value;
        else if (key == "transform" && value.is_object())
            for (const auto& [part, v] : value.items()) expanded["transform"][part] = v;
        else if (key == "overrides")
            ApplyOverrides(expanded, value, context);
        else
            context.Fail("unknown key \"" + key + "\" in a template instance");
    }
    return expanded;
}

Json ContentLibrary::ExpandChildren(Json object, ReadContext& context) {
    auto children = object.find("children");
    // Objects without a children array come back unchanged; judging a malformed one is left to
    // whoever reads the result.
    if (children == object.end() || !children->is_array())
        return object;
    PathScope at(context, "children");
    for (size_t i = 0; i < children->size(); ++i) {
        PathScope item(context, i);
        Json& child = (*children)[i];
        if (child.is_object() && child.contains("template")) {
            // An instance is counted by the guard within ExpandInstance, while a plain child needs
            // its own guard below. Each object is thus counted once.
            child = ExpandInstance(child, context);
        } else {
            ExpansionGuard guard(*this, context);
            child = ExpandChildren(std::move(child), context);
        }
    }
    return object;
}

namespace {

// Walks one name per round: "Arm/Hand" finds "Arm", then "Hand" among its children. An empty path
// returns the object itself, which is how ":Type" reaches the root. Among siblings of the same
// name the first is taken.
Json* FindChildByPath(Json& object, std::string_view path) {
    Json* at = &object;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        auto children = at->find("children");
        if (children == at->end() || !children->is_array())
            return nullptr;
        Json* next = nullptr;
        for (auto& child : *children)
            if (child.is_object() && child.value("name", "") == name) {
                next = &child;
                break;
            }
        if (!next)
            return nullptr;
        at = next;
    }
    return at;
}

}  // namespace

// Keys are "Child/Path:Type" (that component's fields), "Child/Path" (the object's name, tag,
// active and transform) or ":Type" (a component of the template's root).
void ContentLibrary::ApplyOverrides(Json& object, const Json& overrides, ReadContext& context) {
    if (!overrides.is_object())
        context.Fail(codec::Expected("an object of overrides", overrides));
    for (const auto& [key, value] : overrides.items()) {
        PathScope at(context, key);
        if (!value.is_object())
            context.Fail(codec::Expected("an object of values", value));
        const size_t colon = key.find(':');
        // "Arm/Hand:Collider" splits into "Arm/Hand" and "Collider". Without a colon, substr takes
        // the whole key as the path.
        const std::string path = key.substr(0, colon);
        Json* target = FindChildByPath(object, path);
        if (!target)
            context.Fail("the template has no object \"" + path + "\"");
        if (colon == std::string::npos) {
            for (const auto& [field, v] : value.items()) {
                if (field == "transform" && v.is_object()) {
                    for (const auto& [part, pv] : v.items()) (*target)["transform"][part] = pv;
                } else if (field == "name" || field == "tag" || field == "active") {
                    (*target)[field] = v;
                } else {
                    context.Fail("an object override sets name, tag, active or transform, not \"" + field +
                                 "\"");
                }
            }
            continue;
        }
        const std::string typeName = key.substr(colon + 1);
        Json* component = nullptr;
        if (auto components = target->find("components");
            components != target->end() && components->is_array())
            for (auto& c : *components)
                if (c.is_object() && c.value("type", "") == typeName) {
                    component = &c;
                    break;
                }
        // Overrides change components the template already has and cannot add one, so a misspelled
        // type fails instead of being ignored.
        if (!component)
            context.Fail("the template has no " + typeName + " on \"" + path + "\"");
        // Each value replaces the field whole, with no merging inside it. Field names are not
        // checked here.
        for (const auto& [field, v] : value.items()) (*component)[field] = v;
    }
}

std::unique_ptr<Scene> ContentLibrary::BuildScene(std::string_view name) {
    const std::string file = std::string(kSceneFolder) + std::string(name) + std::string(kSceneEnding);
    auto scene = std::make_unique<Scene>(std::string(name));
    // The context gets the scene's root and file name before anything is read, so errors from here
    // on can name the file.
    LoadContext context(*this, &scene->root(), file);
    const Json& document = Document(file);
    if (!document.is_object())
        context.Fail("a scene file is an object with \"objects\"");
    for (const auto& [key, value] : document.items())
        if (key != "objects") {
            PathScope at(context, key);
            context.Fail("unknown key \"" + key + "\" in a scene");
        }
    // A scene without "objects" is valid and comes out empty.
    if (auto objects = document.find("objects"); objects != document.end()) {
        PathScope at(context, "objects");
        if (!objects->is_array())
            context.Fail(codec::Expected("an array of objects", *objects));
        ObjectBuilder builder(context);
        for (size_t i = 0; i < objects->size(); ++i) {
            PathScope item(context, i);
            builder.Build((*objects)[i], scene->root());
        }
    }
    // Waits until all objects are built, so that deferred work can rely on those listed later in
    // the file. A failure anywhere above throws, and the unfinished scene is destroyed with its
    // unique_ptr.
    context.RunDeferred();
    return scene;
}

bool ContentLibrary::HasScene(std::string_view name) const {
    if (!IsSafeContentPath(name))
        return false;
    std::error_code error;
    // Looks on disk only, so a scene given through AddDocument is not found here. The error_code
    // form turns a file system error into false.
    return std::filesystem::is_regular_file(
        _root / (std::string(kSceneFolder) + std::string(name) + std::string(kSceneEnding)), error);
}

Status ContentLibrary::CheckFolder() const {
    const std::string shown = "the content folder \"" + _root.string() + "\"";
    std::error_code error;
    if (!std::filesystem::exists(_root, error))
        return Failure(shown + " does not exist");
    if (!std::filesystem::is_directory(_root, error))
        return Failure(shown + " is not a folder");
    // Checked last, since a missing folder would also yield no names and the message would then
    // mislead.
    if (SceneNames().empty())
        return Failure(shown + " holds no scenes (" + std::string(kSceneFolder) + "*" +
                       std::string(kSceneEnding) + ")");
    return {};
}

std::vector<std::string> ContentLibrary::Files(std::string_view folder, std::string_view ending) const {
    std::vector<std::string> files;
    std::error_code error;
    const auto base = _root / std::string(folder);
    // A folder that cannot be opened sets error and gives an empty list rather than an exception.
    for (auto it = std::filesystem::recursive_directory_iterator(base, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file())
            continue;
        // Relative to the root with forward slashes, so the results can be passed back as content
        // paths.
        const std::string relative = std::filesystem::relative(it->path(), _root).generic_string();
        if (relative.ends_with(ending))
            files.push_back(relative);
    }
    // Directory order is unspecified; sorting makes the list the same on each run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> ContentLibrary::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& file : Files(kSceneFolder, kSceneEnding))
        names.push_back(
            file.substr(kSceneFolder.size(), file.size() - kSceneFolder.size() - kSceneEnding.size()));
    return names;
}

}  // namespace ff
