/*
 * Turns a JSON description into a tree of scene objects, recursively. Build expands a template
 * instance when it meets one, BuildExpanded creates the object and keeps the limits, and
 * ReadObjectKeys fills it in and hands its children back to Build. The count and the depth belong
 * to the builder, so the limits span all the calls made on it. Content that does not fit ends the
 * build through the context's Fail; what was made so far stays under the parent, for the caller to
 * discard.
 */
#include "platform/content/ObjectBuilder.h"

#include "platform/reflect/BoundedJson.h"
#include "platform/reflect/Codecs.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace ff {

SceneObject& ObjectBuilder::Build(const Json& description, SceneObject& parent) {
    if (!description.is_object())
        _context.Fail(codec::Expected("an object description", description));
    try {
        if (description.contains("template"))
            return BuildExpanded(_context.content().ExpandInstance(description, _context), parent);
        return BuildExpanded(description, parent);
    } catch (const Json::exception& e) {
        // A value of a shape no check foresaw: still a content error, at the object it stands in.
        _context.Fail(JsonErrorReason(e.what()));
    }
}

// The count never goes down: with a limit of 3, the fourth object fails before it is created,
// wherever in the tree it stands.
SceneObject& ObjectBuilder::BuildExpanded(const Json& description, SceneObject& parent) {
    // The same limits as template expansion, over everything this builder makes.
    if (const size_t limit = _context.content().objectLimit(); ++_built > limit)
        _context.Fail("builds more than " + std::to_string(limit) + " objects");
    // The outermost object sees a depth of 0, so 100 nested levels pass and the 101st fails.
    if (_depth >= ContentLibrary::kMaxObjectDepth)
        _context.Fail("objects nested deeper than " + std::to_string(ContentLibrary::kMaxObjectDepth) +
                      " levels");
    // Steps back on every way out, a thrown error included, so siblings are measured from the same
    // depth.
    struct DepthScope {
        size_t& depth;
        explicit DepthScope(size_t& d) : depth(++d) {}
        ~DepthScope() { --depth; }
    } deeper(_depth);
    SceneObject& object = parent.CreateChild({});
    if (auto file = description.find("$file"); file != description.end()) {
        if (!file->is_string())
            _context.Fail(codec::Expected("the file a template came from", *file));
        // Within this scope the object is the root that "./" paths start from, so a template's
        // references find its own parts wherever it is placed.
        FileScope scope(_context, file->get<std::string>(), &object);
        ReadObjectKeys(object, description);
    } else {
        ReadObjectKeys(object, description);
    }
    return object;
}

void ObjectBuilder::ReadObjectKeys(SceneObject& object, const Json& description) {
    for (const auto& [key, value] : description.items()) {
        // Components and children wait for the loops below, so the object's own values are set
        // before either is made, whatever the order of the keys.
        if (key == "$file" || key == "components" || key == "children")
            continue;
        PathScope at(_context, key);
        if (key == "name")
            object.SetName(codec::ReadText(value, _context));
        else if (key == "tag")
            object.SetTag(codec::ReadText(value, _context));
        else if (key == "active")
            object.SetActive(codec::ReadBool(value, _context));
        else if (key == "transform")
            ReadTransform(object, value);
        else
            _context.Fail("unknown key \"" + key + "\" in an object");
    }
    if (auto components = description.find("components"); components != description.end()) {
        PathScope at(_context, "components");
        if (!components->is_array())
            _context.Fail(codec::Expected("an array of components", *components));
        for (size_t i = 0; i < components->size(); ++i) {
            PathScope item(_context, i);
            AddComponent(object, (*components)[i]);
        }
    }
    if (auto children = description.find("children"); children != description.end()) {
        PathScope at(_context, "children");
        if (!children->is_array())
            _context.Fail(codec::Expected("an array of objects", *children));
        // Each child goes through Build, not BuildExpanded, because it may itself be a template
        // instance.
        for (size_t i = 0; i < children->size(); ++i) {
            PathScope item(_context, i);
            Build((*children)[i], object);
        }
    }
}

// Sets only the parts that are present, relative to the parent; a missing one keeps the value the
// new object came with.
void ObjectBuilder::ReadTransform(SceneObject& object, const Json& transform) {
    if (!transform.is_object())
        _context.Fail(codec::Expected("{\"position\", \"rotation\", \"scale\"}", transform));
    Transform& t = object.transform();
    for (const auto& [key, value] : transform.items()) {
        PathScope at(_context, key);
        if (key == "position")
            t.SetLocalPosition(Vec3(codec::ReadVector(value, _context, 3)));
        else if (key == "rotation")
            t.SetLocalRotation(codec::ReadRotation(value, _context));
        else if (key == "scale")
            t.SetLocalScale(Vec3(codec::ReadVector(value, _context, 3)));
        else
            _context.Fail("unknown key \"" + key + "\" in a transform");
    }
}

void ObjectBuilder::AddComponent(SceneObject& object, const Json& description) {
    if (!description.is_object() || !description.contains("type"))
        _context.Fail(codec::Expected("a component {\"type\": ...}", description));
    // The lambda ends the "type" location with this read, so errors in the component's other
    // fields are not reported under it.
    const std::string typeName = [&] {
        PathScope at(_context, "type");
        return codec::ReadText(description["type"], _context);
    }();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type || type->category != TypeCategory::Component) {
        PathScope at(_context, "type");
        _context.Fail("unknown component type \"" + typeName + "\"");
    }
    if (!type->createComponent)
        _context.Fail(typeName + " cannot be placed in content");
    // The component joins the object before its fields are read, which is why the parent must not
    // be live yet.
    Component& component = object.AddComponent(type->createComponent());
    // A copy, from which the keys handled here are removed, so that ReadFields is given only the
    // fields of the type itself.
    Json fields = description;
    fields.erase("type");
    if (auto enabled = fields.find("enabled"); enabled != fields.end()) {
        PathScope at(_context, "enabled");
        component.SetEnabled(codec::ReadBool(*enabled, _context));
        fields.erase(enabled);
    }
    codec::ReadFields(static_cast<Component*>(&component), *type, fields, _context);
}

}  // namespace ff
