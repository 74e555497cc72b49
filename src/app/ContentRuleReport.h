#pragma once
// Collects the content checker's problems, one line each, naming the file a problem is to be fixed
// in and the object's path inside that file; remembers which file every built object came from,
// so that an object a template brings into a scene is reported against the template.
#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/reflect/TypeInfo.h"

namespace ff {

class ContentLibrary;
class ReadContext;

class ContentRuleReport {
public:
    explicit ContentRuleReport(std::ostream& out) : _out(out) {}

    // Records that `object` and its children were built from `description`, read from `file`.
    void Trace(ContentLibrary& content, const Json& description, const SceneObject& object,
               const std::string& file);

    // "file: path: message" for the object (no path for the root of its file).
    void Problem(const SceneObject& at, std::string_view message);
    // "file: message" for a problem in a file that builds no object (an asset).
    void Problem(std::string_view file, std::string_view message);
    // A load error, already a whole line.
    void Line(std::string_view line);

    // The file `object` was authored in, and its path below that file's root ("" for the root).
    std::string FileOf(const SceneObject& object) const;
    std::string PathInFile(const SceneObject& object) const;
    // Where `object` sits, as a problem about another object names it: its path inside its file.
    std::string Name(const SceneObject& object) const;

    // Problems reported so far; a problem seen again (a template used many times) counts once.
    size_t count() const { return _seen.size(); }

private:
    struct Origin {
        std::string file;
        const SceneObject* root = nullptr;
    };
    void Walk(ContentLibrary& content, ReadContext& context, const Json& description,
              const SceneObject& object, Origin origin);
    const Origin* Find(const SceneObject& object) const;

    std::ostream& _out;
    std::unordered_map<const SceneObject*, Origin> _origins;
    std::set<std::string, std::less<>> _seen;
};

}  // namespace ff
