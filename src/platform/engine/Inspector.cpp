/*
 * Turns the text a tool sends into live objects, field reads and writes, and operation calls.
 * FindTarget resolves the target text to a pointer paired with its type; Get and Set pass that
 * pair to Walk, which follows the dotted path to the last owner and field. Call parses its text
 * argument by the kind the operation declares. Lookups go to the engine's scenes at the time of
 * the call, and nothing found is kept between calls. Bad names, paths and values come back as a
 * Failure with a message.
 */
#include "platform/engine/Inspector.h"

#include <charconv>
#include <optional>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/Hook.h"
#include "platform/reflect/ReadContext.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

// Values set by a tool resolve their references against the live scenes at once.
class LiveContext : public ReadContext {
public:
    explicit LiveContext(Engine& engine) : ReadContext("value"), _engine(engine) {}
    SceneObject* FindObject(std::string_view path) override { return _engine.scenes().FindObject(path); }
    std::shared_ptr<Asset> LoadAsset(std::string_view path, const TypeInfo& type) override {
        return _engine.content().LoadAsset(path, type);
    }

protected:
    bool RunsDeferredAtOnce() const override { return true; }

private:
    Engine& _engine;
};

// Checks the object itself before its children and finishes one child's whole subtree before the
// next, so a parent's component wins over one below it. Returns null when the subtree has none.
Component* FindIn(const SceneObject& object, const TypeInfo& type) {
    if (Component* c = object.GetComponent(type))
        return c;
    for (const auto& child : object.children())
        if (Component* c = FindIn(*child, type))
            return c;
    return nullptr;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so success alone is not enough:
    // "12abc" yields 12 with the end at "a" and is refused. Empty text and values out of int range
    // set the error instead.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // As in ParseInt, the whole text must be used up: "1.5s" is refused rather than read as 1.5.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

SceneObject* Inspector::FindObject(std::string_view path) const {
    return _engine.scenes().FindObject(path);
}

Component* Inspector::FindFirst(const TypeInfo& type) const {
    Component* found = nullptr;
    // The callback has no way to end the walk, so the test on found keeps the first hit and skips
    // the search in later scenes.
    _engine.scenes().ForEachScene([&](Scene& scene) {
        if (!found)
            found = FindIn(scene.root(), type);
    });
    return found;
}

Result<Reflected> Inspector::FindTarget(std::string_view target) const {
    if (target.starts_with('@')) {
        const std::string typeName(target.substr(1));
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type || type->category != TypeCategory::Component)
            return Failure("unknown component type " + typeName);
        // The result carries the component's own Type(), not the type that was asked for, so later
        // field and operation lookups start from what the component really is.
        if (Component* c = FindFirst(*type))
            return Reflected{c, &c->Type()};
        return Failure("no live " + typeName);
    }
    // The last colon splits path from type: "/Hud/Label:Text" gives "/Hud/Label" and "Text".
    // Without a colon, substr(0, npos) keeps the whole text as the path and the object itself
    // becomes the target.
    const size_t colon = target.rfind(':');
    const std::string_view path = target.substr(0, colon);
    SceneObject* object = FindObject(path);
    // A path has to start at a scene root; one without the leading slash is refused even if
    // FindObject returned something for it.
    if (!object || !path.starts_with('/'))
        return Failure("no object at " + std::string(path));
    if (colon == std::string_view::npos)
        return Reflected{object, &SceneObject::StaticType()};
    const std::string typeName(target.substr(colon + 1));
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type || type->category != TypeCategory::Component)
        return Failure("unknown component type " + typeName);
    if (Component* c = object->GetComponent(*type))
        return Reflected{c, &c->Type()};
    return Failure("no " + typeName + " on " + std::string(path));
}

// Each pass consumes one name and moves step.owner one link further, so on success field is set
// and owner is what directly holds it. For "transform.position" the first pass follows transform,
// and the second finds position on it and returns.
Result<Inspector::Step> Inspector::Walk(const Reflected& target, std::string_view path) const {
    Step step{target, nullptr};
    while (true) {
        const size_t dot = path.find('.');
        const std::string name(path.substr(0, dot));
        const FieldInfo* field = step.owner.type->FindField(name);
        // Tried only after the field lookup, so a field wins over a component type of the same
        // name.
        if (!field && step.owner.type == &SceneObject::StaticType()) {
            // An object's components are reachable by their type names ("Label.Text.text").
            const TypeInfo* type = TypeRegistry::Get().Find(name);
            Component* c = type ? static_cast<SceneObject*>(step.owner.ptr)->GetComponent(*type) : nullptr;
            // A component name needs something after it, because a Step must end in a field.
            // "Text" alone on an object falls through to the "has no field" failure.
            if (c && dot != std::string_view::npos) {
                step.owner = {c, &c->Type()};
                path = path.substr(dot + 1);
                continue;
            }
        }
        if (!field)
            return Failure(step.owner.type->name + " has no field " + name);
        if (dot == std::string_view::npos) {
            step.field = field;
            return step;
        }
        if (!field->follow)
            return Failure(step.owner.type->name + "." + name + " leads nowhere further");
        // The link may lead to nothing, so it is tested before it becomes the owner; the next pass
        // would otherwise use an empty pointer and type.
        Reflected next = field->follow(step.owner.ptr);
        if (!next)
            return Failure(step.owner.type->name + "." + name + " is empty");
        step.owner = next;
        path = path.substr(dot + 1);
    }
}

Result<Json> Inspector::Get(const Reflected& target, std::string_view path) const {
    Result<Step> step = Walk(target, path);
    if (!step)
        return Failure(step.error());
    return step->field->get(step->owner.ptr);
}

Status Inspector::Set(const Reflected& target, std::string_view path, const Json& value) const {
    Result<Step> step = Walk(target, path);
    if (!step)
        return Failure(step.error());
    if (step->field->readOnly())
        return Failure(step->owner.type->name + "." + step->field->name + " is read-only");
    // A value that does not fit or a reference that cannot be resolved is reported as
    // ContentError, which becomes the returned failure here. Exceptions of other types pass
    // through to the caller.
    try {
        LiveContext context(_engine);
        step->field->set(step->owner.ptr, value, context);
    } catch (const ContentError& e) {
        return Failure(e.what());
    }
    return {};
}

// The argument is converted completely before the operation is invoked, so a text of the wrong
// kind returns a failure and the operation does not run.
Status Inspector::Call(const Reflected& target, std::string_view operation, std::string_view argument) const {
    const OperationInfo* op = target.type->FindOperation(operation);
    if (!op)
        return Failure(target.type->name + " has no operation " + std::string(operation));
    ArgValue arg;
    const std::string text(argument);
    auto fail = [&](std::string_view what) {
        return Failure(std::string(operation) + " takes " + std::string(what));
    };
    switch (op->arg) {
        // Stray text is an error rather than being ignored; arg keeps its default value.
        case ArgKind::None:
            if (!text.empty())
                return fail("no argument");
            break;
        case ArgKind::Int:
            if (auto v = ParseInt(text))
                arg = *v;
            else
                return fail("a whole number");
            break;
        case ArgKind::Float:
            if (auto v = ParseFloat(text))
                arg = *v;
            else
                return fail("a number");
            break;
        case ArgKind::Bool:
            if (text == "true" || text == "1")
                arg = true;
            else if (text == "false" || text == "0")
                arg = false;
            else
                return fail("true or false");
            break;
        case ArgKind::Text:
            arg = text;
            break;
        case ArgKind::Object:
            if (SceneObject* o = FindObject(text))
                arg = Ref<SceneObject>(o);
            else
                return Failure("no object at " + text);
            break;
        case ArgKind::Component: {
            // Accepts "@Type" as well as "/Path:Type". A path without a type finds a SceneObject,
            // so the category has to be checked before the pointer is cast to Component.
            Result<Reflected> found = FindTarget(text);
            if (!found || found->type->category != TypeCategory::Component)
                return fail("a component, /Path:Type");
            arg = Ref<Component>(static_cast<Component*>(found->ptr));
            break;
        }
        case ArgKind::Asset:
            try {
                // Dereferences argType, so an operation that takes an asset must have it set.
                arg = _engine.content().LoadAsset(text, *op->argType);
            } catch (const ContentError& e) {
                return Failure(e.what());
            }
            break;
    }
    InvokeOperation(*op, target.ptr, arg);
    return {};
}

}  // namespace ff
