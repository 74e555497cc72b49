#pragma once
// The game's authored content under one folder: JSON documents (comments allowed), data assets,
// templates and scenes. Everything loaded is cached; a problem is a ContentError that names the
// file, the JSON location and the reason.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Result.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeInfo.h"

namespace ff {

class Scene;
class Template;

class ContentLibrary {
public:
    // Far above the largest authored scene (the level scene, about 7,000 objects with its ten
    // dressed stages); a template that includes the next one twice, a few dozen times over, stops
    // here instead of filling the memory.
    static constexpr size_t kMaxExpandedObjects = 250000;
    // Objects inside objects, across templates: bounds every recursive walk over a description.
    static constexpr size_t kMaxObjectDepth = 100;

    explicit ContentLibrary(std::filesystem::path root);

    const std::filesystem::path& root() const { return _root; }
    // The most objects one scene or template may expand to: kMaxExpandedObjects unless lowered,
    // as tests do to reach it cheaply.
    size_t objectLimit() const { return _objectLimit; }
    void SetObjectLimit(size_t limit) { _objectLimit = limit; }
    // A parsed document by its path inside the content folder ("templates/knife.json").
    const Json& Document(std::string_view path);
    // Parses `text` as the document at `path`, in place of the file: content made in memory by
    // tools and tests. Throws ContentError as a file that does not parse would.
    const Json& AddDocument(std::string path, std::string_view text);
    std::shared_ptr<Asset> LoadAsset(std::string_view path, const TypeInfo& expected);
    std::shared_ptr<Template> LoadTemplate(std::string_view path);
    // Builds the scene "scenes/NAME.scene.json", staged (not yet live).
    std::unique_ptr<Scene> BuildScene(std::string_view name);
    bool HasScene(std::string_view name) const;
    // Fails with why the folder cannot be the game's content (missing, not a folder, no scenes).
    Status CheckFolder() const;
    std::vector<std::string> SceneNames() const;
    // Every file under a folder of the content, with the given ending, sorted.
    std::vector<std::string> Files(std::string_view folder, std::string_view ending) const;

    // A template instance ({"template": ..., "overrides": ...}) as one object description, with
    // its nested instances expanded; "$file" keys mark where each template's content came from.
    Json ExpandInstance(const Json& instance, ReadContext& context);

private:
    std::filesystem::path Resolve(std::string_view path) const;
    Json ExpandChildren(Json object, ReadContext& context);
    void ApplyOverrides(Json& object, const Json& overrides, ReadContext& context);

    std::filesystem::path _root;
    std::map<std::string, Json, std::less<>> _documents;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> _assets;
    std::set<std::string, std::less<>> _loading;
    std::vector<std::string> _expanding;
    class ExpansionGuard;
    size_t _expansionDepth = 0;
    size_t _expandedObjects = 0;
    size_t _objectLimit = kMaxExpandedObjects;
};

// Content paths stay inside the content folder: relative, no "..", no empty parts.
bool IsSafeContentPath(std::string_view path);

}  // namespace ff
