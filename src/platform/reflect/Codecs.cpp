/*
 * Converts between JSON and the engine's reflected values: plain numbers and texts, vectors,
 * colours, references, hooks and whole sets of fields. ReadFields and WriteFields walk a type's
 * field table and call each field's own accessor. Readers report bad input through the context's
 * Fail and depend on it not returning, since the code after a check uses the value as if it had
 * passed. PathScope objects mark which key or index is being read. Hook calls are read in two
 * stages, the texts at once and the objects they name in deferred work.
 */
#include "platform/reflect/Codecs.h"

#include <cmath>
#include <limits>

#include "platform/reflect/BoundedJson.h"

namespace ff::codec {

std::string Expected(std::string_view what, const Json& got) {
    return "expected " + std::string(what) + ", got " + JsonPrefix(got);
}

bool ReadBool(const Json& j, ReadContext& c) {
    if (!j.is_boolean())
        c.Fail(Expected("true or false", j));
    return j.get<bool>();
}

int ReadInt(const Json& j, ReadContext& c) {
    if (!j.is_number())
        c.Fail(Expected("a whole number", j));
    const double value = j.get<double>();
    // Accepts 3.0 as 3 and refuses 2.5. A double holds each 32-bit int exactly, so the range check
    // below is exact too: 2147483647 passes and 2147483648 fails.
    if (std::floor(value) != value)
        c.Fail(Expected("a whole number", j));
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        c.Fail("number out of range: " + JsonPrefix(j));
    return static_cast<int>(value);
}

float ReadFloat(const Json& j, ReadContext& c) {
    if (!j.is_number())
        c.Fail(Expected("a number", j));
    return j.get<float>();
}

std::string ReadText(const Json& j, ReadContext& c) {
    if (!j.is_string())
        c.Fail(Expected("a text", j));
    return j.get<std::string>();
}

// `size` must be at most 4, the width of the result; components beyond it stay 0. The scope inside
// the loop adds the index to the place of an error.
Vec4 ReadVector(const Json& j, ReadContext& c, size_t size) {
    if (!j.is_array() || j.size() != size)
        c.Fail(Expected("an array of " + std::to_string(size) + " numbers", j));
    Vec4 v(0);
    for (size_t i = 0; i < size; ++i) {
        PathScope at(c, i);
        v[static_cast<int>(i)] = ReadFloat(j[i], c);
    }
    return v;
}

Quat ReadRotation(const Json& j, ReadContext& c) {
    if (j.is_array() && j.size() == 3)
        return math::Euler(Vec3(ReadVector(j, c, 3)));
    if (j.is_array() && j.size() == 4) {
        const Vec4 v = ReadVector(j, c, 4);
        // The constructor is given w first, while the JSON array has it last. Any length is
        // accepted and scaled to 1, so [0, 0, 0, 2] gives w = 1; a length near zero has no
        // direction to keep.
        const Quat q(v.w, v.x, v.y, v.z);
        if (glm::length(q) < 1e-6f)
            c.Fail("a rotation quaternion must not be zero");
        return glm::normalize(q);
    }
    c.Fail(Expected("Euler degrees [x, y, z] or a quaternion [x, y, z, w]", j));
}

namespace {
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}
}  // namespace

Color ReadColor(const Json& j, ReadContext& c) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            c.Fail(Expected("a colour \"#rrggbb\"", j));
        float parts[4] = {1, 1, 1, 1};
        // Takes two hex digits per channel: "#ff8000" gives 1.0, 128/255 (about 0.502) and 0.0,
        // and alpha keeps its preset 1. The nine-character form fills alpha as the fourth pair.
        // The size check above guarantees that `i + 1` stays inside the text.
        for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
            const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0)
                c.Fail(Expected("a colour \"#rrggbb\"", j));
            parts[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {parts[0], parts[1], parts[2], parts[3]};
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        const Vec4 v = ReadVector(j, c, j.size());
        return {v.x, v.y, v.z, j.size() == 4 ? v.w : 1.0f};
    }
    c.Fail(Expected("a colour [r, g, b, a] or \"#rrggbb\"", j));
}

SceneObject* ResolveObject(const std::string& path, ReadContext& c) {
    SceneObject* object = c.FindObject(path);
    if (!object)
        c.Fail("no object at \"" + path + "\"");
    return object;
}

// Reads "path:Type" or a plain path. "Root/Door:Hinge" splits at the last colon into "Root/Door"
// and "Hinge"; without a colon the wanted type itself is looked up. A named type must be the
// wanted type or derive from it, so the caller can use the result as that type.
Component* ResolveComponent(const std::string& reference, const TypeInfo& wanted, ReadContext& c) {
    const size_t colon = reference.rfind(':');
    const std::string path = colon == std::string::npos ? reference : reference.substr(0, colon);
    const TypeInfo* type = &wanted;
    if (colon != std::string::npos) {
        const std::string typeName = reference.substr(colon + 1);
        type = TypeRegistry::Get().Find(typeName);
        if (!type || type->category != TypeCategory::Component)
            c.Fail("unknown component type \"" + typeName + "\"");
        if (!type->IsA(wanted))
            c.Fail(typeName + " is not a " + wanted.name);
    }
    SceneObject* object = ResolveObject(path, c);
    Component* component = object->GetComponent(*type);
    if (!component)
        c.Fail("no " + type->name + " on \"" + path + "\"");
    return component;
}

// Gives a JSON object that describes the owner and adds the component's type, or null for no
// component. It is not the "path:Type" text that ResolveComponent reads.
Json WriteComponentRef(const Component* component) {
    if (!component)
        return nullptr;
    Json summary = ObjectSummary::Of(&component->object());
    summary["type"] = component->Type().name;
    return summary;
}

namespace {

ArgValue ReadArg(const OperationInfo& op, const Json* arg, ReadContext& c) {
    if (op.arg == ArgKind::None) {
        // An explicit null counts as no argument here.
        if (arg && !arg->is_null())
            c.Fail(op.name + " takes no argument");
        return {};
    }
    if (!arg)
        c.Fail(op.name + " needs an argument");
    // Opened after the check for a missing argument, so that error is placed at the call and a bad
    // value at its "arg".
    PathScope at(c, "arg");
    switch (op.arg) {
        case ArgKind::Bool:
            return ReadBool(*arg, c);
        case ArgKind::Int:
            return ReadInt(*arg, c);
        case ArgKind::Float:
            return ReadFloat(*arg, c);
        case ArgKind::Text:
            return ReadText(*arg, c);
        case ArgKind::Object:
            return Ref<SceneObject>(ResolveObject(ReadText(*arg, c), c));
        case ArgKind::Component:
            // `argType` must be set for component and asset operations, as it is dereferenced
            // unchecked.
            return Ref<Component>(ResolveComponent(ReadText(*arg, c), *op.argType, c));
        case ArgKind::Asset:
            return c.LoadAsset(ReadText(*arg, c), *op.argType);
        case ArgKind::None:
            break;
    }
    return {};
}

// A target without ":Type" names an object: its own operations first, then its components'.
HookCall ResolveCall(const std::string& target, const std::string& call, ReadContext& c) {
    HookCall out;
    if (target.find(':') != std::string::npos) {
        Component* component = ResolveComponent(target, Component::StaticType(), c);
        // Searches the component's actual type, so operations of a derived type are found although
        // only the base type was asked for.
        out.operation = component->Type().FindOperation(call);
        if (!out.operation)
            c.Fail(component->Type().name + " has no operation \"" + call + "\"");
        out.component = component;
        return out;
    }
    SceneObject* object = ResolveObject(target, c);
    if ((out.operation = SceneObject::StaticType().FindOperation(call))) {
        out.object = object;
        return out;
    }
    // The first component whose type has the operation gets the call. When several have it, a
    // ":Type" in the target picks one.
    for (const auto& component : object->components())
        if ((out.operation = component->Type().FindOperation(call))) {
            out.component = component.get();
            return out;
        }
    c.Fail("nothing on \"" + target + "\" has an operation \"" + call + "\"");
}

}  // namespace

void ReadHook(Hook& hook, const Json& j, ReadContext& c) {
    if (!j.is_array())
        c.Fail(Expected("an array of calls", j));
    // Reading replaces the calls the hook had; an empty array leaves it empty.
    hook = Hook();
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope at(c, i);
        const Json& entry = j[i];
        // Both keys must be known to exist before `entry["target"]` and `entry["call"]` below: on
        // a const value, operator[] with a missing key is undefined.
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("call"))
            c.Fail(Expected("{\"target\": ..., \"call\": ..., \"arg\": ...}", entry));
        for (const auto& [key, value] : entry.items())
            if (key != "target" && key != "call" && key != "arg")
                c.Fail("unknown key \"" + key + "\" in a hook call");
        // The lambda ends the scope right after the read, so "target" is not still part of the
        // path when "call" is read.
        std::string target = [&] {
            PathScope t(c, "target");
            return ReadText(entry["target"], c);
        }();
        std::string call = [&] {
            PathScope t(c, "call");
            return ReadText(entry["call"], c);
        }();
        const Json* arg = entry.contains("arg") ? &entry["arg"] : nullptr;
        // Target, call and argument are copied, so the JSON may be gone when this runs; the hook
        // and the context are held by reference and must still be there, at the same address.
        // Looking up the target here lets it name an object that does not exist yet during
        // reading. `hasArg` keeps a missing argument apart from an explicit null.
        c.Defer([&hook, target, call, arg = arg ? *arg : Json(), hasArg = arg != nullptr, &c] {
            HookCall resolved = ResolveCall(target, call, c);
            resolved.arg = ReadArg(*resolved.operation, hasArg ? &arg : nullptr, c);
            hook.Add(std::move(resolved));
        });
    }
}

namespace {
Json WriteArg(const ArgValue& arg) {
    struct Visitor {
        Json operator()(std::monostate) const { return nullptr; }
        Json operator()(bool v) const { return v; }
        Json operator()(int v) const { return v; }
        Json operator()(float v) const { return v; }
        Json operator()(const std::string& v) const { return v; }
        Json operator()(const Ref<SceneObject>& v) const { return v ? Json(v->Path()) : Json(nullptr); }
        Json operator()(const Ref<Component>& v) const {
            return v ? Json(v->object().Path() + ":" + v->Type().name) : Json(nullptr);
        }
        Json operator()(const std::shared_ptr<Asset>& v) const { return v ? Json(v->path()) : Json(nullptr); }
    };
    return std::visit(Visitor{}, arg);
}
}  // namespace

Json WriteHook(const Hook& hook) {
    Json out = Json::array();
    for (const auto& call : hook.calls()) {
        Json entry;
        // Writes the same target forms that ResolveCall reads. If neither reference leads to
        // anything, the entry stays in the list with a null target.
        if (Component* c = call.component.Get())
            entry["target"] = c->object().Path() + ":" + c->Type().name;
        else if (SceneObject* o = call.object.Get())
            entry["target"] = o->Path();
        else
            entry["target"] = nullptr;
        entry["call"] = call.operation ? call.operation->name : "";
        // A call without an argument gets no "arg" key, which ReadHook takes as no argument.
        if (!std::holds_alternative<std::monostate>(call.arg))
            entry["arg"] = WriteArg(call.arg);
        out.push_back(std::move(entry));
    }
    return out;
}

// `self` must point to an object of `type`. Fields the JSON leaves out keep their values, and
// those set before a failing key are not put back.
void ReadFields(void* self, const TypeInfo& type, const Json& j, ReadContext& c) {
    if (!j.is_object())
        c.Fail(Expected("an object with the fields of " + type.name, j));
    for (const auto& [key, value] : j.items()) {
        const FieldInfo* field = type.FindField(key);
        if (!field)
            c.Fail(type.name + " has no field \"" + key + "\"");
        if (field->readOnly())
            c.Fail(type.name + "." + key + " cannot be set");
        PathScope at(c, key);
        field->set(self, value, c);
    }
}

Json WriteFields(const void* self, const TypeInfo& type) {
    Json out = Json::object();
    std::vector<const TypeInfo*> chain;
    // Each base is inserted at the front, so the root type's fields are written first and a
    // derived field of the same name replaces the base's value. Fields without a getter are left
    // out.
    for (const TypeInfo* t = &type; t; t = t->base) chain.insert(chain.begin(), t);
    for (const TypeInfo* t : chain)
        for (const auto& f : t->fields)
            if (f.get)
                out[f.name] = f.get(self);
    return out;
}

}  // namespace ff::codec
