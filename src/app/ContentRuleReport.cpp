/*
 * Turns problems into lines that name an authored file and a path inside it, and prints each
 * distinct line once. Trace walks a description and its built object side by side and stores an
 * origin per object, which the naming methods read back through Find. Trace must therefore run
 * before problems are reported, or objects with no traced ancestor show up as built in code.
 */
#include "app/ContentRuleReport.h"

#include <algorithm>

#include "platform/content/ContentLibrary.h"
#include "platform/content/LoadContext.h"
#include "platform/scene/SceneObject.h"

namespace ff {

void ContentRuleReport::Trace(ContentLibrary& content, const Json& description, const SceneObject& object,
                              const std::string& file) {
    LoadContext context(content, nullptr, file);
    try {
        Walk(content, context, description, object, {file, &object});
    } catch (const ContentError&) {
        // The object was built from this description, so it expands; should it not, the objects
        // left untraced are reported against the nearest traced parent.
    }
}

void ContentRuleReport::Walk(ContentLibrary& content, ReadContext& context, const Json& description,
                             const SceneObject& object, Origin origin) {
    if (!description.is_object())
        return;
    const bool instance = description.contains("template");
    const Json expanded = instance ? content.ExpandInstance(description, context) : Json();
    const Json& d = instance ? expanded : description;
    // A $file makes this object the root of another file. The origin is passed by value, so the
    // change reaches the objects below but not the siblings.
    if (auto file = d.find("$file"); file != d.end() && file->is_string())
        origin = {file->get<std::string>(), &object};
    _origins[&object] = origin;
    auto children = d.find("children");
    if (children == d.end() || !children->is_array())
        return;
    // Description and built children are paired by index, and the shorter count wins so that
    // neither side is read past its end.
    const size_t n = std::min(children->size(), object.childCount());
    for (size_t i = 0; i < n; ++i) Walk(content, context, (*children)[i], *object.child(i), origin);
}

const ContentRuleReport::Origin* ContentRuleReport::Find(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto it = _origins.find(o); it != _origins.end())
            return &it->second;
    return nullptr;
}

std::string ContentRuleReport::FileOf(const SceneObject& object) const {
    const Origin* origin = Find(object);
    return origin ? origin->file : "(built in code)";
}

std::string ContentRuleReport::PathInFile(const SceneObject& object) const {
    const Origin* origin = Find(object);
    std::string path;
    // Stops at the file's root, or at the topmost object when no origin is known, and leaves that
    // one's name out: Post under Left under the root gives Left/Post.
    for (const SceneObject* o = &object; o && o != (origin ? origin->root : nullptr) && o->parent();
         o = o->parent())
        path.insert(0, path.empty() ? o->name() : o->name() + "/");
    return path;
}

std::string ContentRuleReport::Name(const SceneObject& object) const {
    const std::string path = PathInFile(object);
    return path.empty() ? "the root of " + FileOf(object) : path;
}

void ContentRuleReport::Problem(const SceneObject& at, std::string_view message) {
    const std::string path = PathInFile(at);
    Line(FileOf(at) + ": " + (path.empty() ? "" : path + ": ") + std::string(message));
}

void ContentRuleReport::Problem(std::string_view file, std::string_view message) {
    Line(std::string(file) + ": " + std::string(message));
}

void ContentRuleReport::Line(std::string_view line) {
    // insert tells whether the line is new, so a repeat is neither printed nor counted.
    if (_seen.insert(std::string(line)).second)
        _out << line << '\n';
}

}  // namespace ff
