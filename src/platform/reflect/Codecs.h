/*
 * Pairs each supported field type with a kind and static Write and Read functions, from which
 * TypeBuilder builds a field's get and set. Plain values go straight through the codec helpers,
 * vectors recurse element by element, and records are handled through their TypeInfo. References
 * to scene objects and components are resolved in deferred work, so Read can return before the
 * value is set. ValueType and Follow are optional: TypeBuilder fills in a field's valueType and
 * follow only for codecs that have them.
 */
#pragma once
// How each kind of field reads from content JSON and writes to the driver's JSON. A field's C++
// type picks its codec; an unsupported type does not compile.
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/math/Math.h"
#include "platform/reflect/Enum.h"
#include "platform/reflect/Hook.h"
#include "platform/reflect/ObjectSummary.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace ff {

// Also true for Component itself, so a Ref<Component> field gets the component codec.
template <class T>
concept ComponentType = std::derived_from<T, Component>;
template <class T>
concept AssetType = std::derived_from<T, Asset>;
// Components and assets have a StaticType() too; leaving them out here keeps them from being read
// by value as records.
template <class T>
concept RecordType = !ComponentType<T> && !AssetType<T> && requires {
    T::StaticType();
};

namespace codec {
// "expected a number, got \"abc\"".
std::string Expected(std::string_view what, const Json& got);
bool ReadBool(const Json& j, ReadContext& c);
int ReadInt(const Json& j, ReadContext& c);
float ReadFloat(const Json& j, ReadContext& c);
std::string ReadText(const Json& j, ReadContext& c);
// `size` is the number of elements wanted (2, 3 or 4); the result is a Vec4 whatever the size, and
// the Vec2 and Vec3 codecs narrow it.
Vec4 ReadVector(const Json& j, ReadContext& c, size_t size);
Quat ReadRotation(const Json& j, ReadContext& c);
Color ReadColor(const Json& j, ReadContext& c);
// "path" or "path:Type": the component of `wanted` type (or the named subtype) on that object.
Component* ResolveComponent(const std::string& reference, const TypeInfo& wanted, ReadContext& c);
// Like ResolveComponent, called from deferred work, when the objects of the load exist.
SceneObject* ResolveObject(const std::string& path, ReadContext& c);
void ReadHook(Hook& hook, const Json& j, ReadContext& c);
Json WriteHook(const Hook& hook);
Json WriteComponentRef(const Component* component);
// Reads a record's fields from a JSON object; unknown keys are errors.
void ReadFields(void* self, const TypeInfo& type, const Json& j, ReadContext& c);
Json WriteFields(const void* self, const TypeInfo& type);
}  // namespace codec

// The second parameter lets the enum codec match a whole family of types through enable_if.
template <class T, class = void>
struct Codec;

template <>
struct Codec<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static Json Write(const bool& v) { return v; }
    static void Read(bool& v, const Json& j, ReadContext& c) { v = codec::ReadBool(j, c); }
};

template <>
struct Codec<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static Json Write(const int& v) { return v; }
    static void Read(int& v, const Json& j, ReadContext& c) { v = codec::ReadInt(j, c); }
};

template <>
struct Codec<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static Json Write(const float& v) { return v; }
    static void Read(float& v, const Json& j, ReadContext& c) { v = codec::ReadFloat(j, c); }
};

template <>
struct Codec<std::string> {
    static constexpr FieldKind kind = FieldKind::Text;
    static Json Write(const std::string& v) { return v; }
    static void Read(std::string& v, const Json& j, ReadContext& c) { v = codec::ReadText(j, c); }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    // Writes the name if the value has one, otherwise the number. With the names "Idle", "Walk",
    // "WalkBack", value 1 is written as "Walk" and value 7 as 7.
    static Json Write(const E& v) {
        if (auto name = EnumName(v); !name.empty())
            return std::string(name);
        return static_cast<int>(v);
    }
    static void Read(E& v, const Json& j, ReadContext& c) {
        if (j.is_string()) {
            // An enum without names finds no match for any text, so it can only be authored as a
            // number.
            auto value = EnumFromName<E>(j.get<std::string>());
            if (!value)
                c.Fail("unknown value \"" + j.get<std::string>() + "\"");
            // Fail throws, so `value` is set here.
            v = *value;
        } else {
            // With three names, 2 is accepted while 3 and -1 fail. An enum without names takes the
            // number as it is.
            const int number = codec::ReadInt(j, c);
            // A named enum has values 0..n-1 only; anything else would be a value no code expects.
            if constexpr (EnumNames<E>::named)
                if (number < 0 || static_cast<size_t>(number) >= EnumNames<E>::names.size())
                    c.Fail("no value numbered " + std::to_string(number));
            v = static_cast<E>(number);
        }
    }
};

template <>
struct Codec<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
    static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
    static void Read(Vec2& v, const Json& j, ReadContext& c) { v = Vec2(codec::ReadVector(j, c, 2)); }
};

template <>
struct Codec<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
    static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
    static void Read(Vec3& v, const Json& j, ReadContext& c) { v = Vec3(codec::ReadVector(j, c, 3)); }
};

template <>
struct Codec<Vec4> {
    static constexpr FieldKind kind = FieldKind::Vec4;
    static Json Write(const Vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
    static void Read(Vec4& v, const Json& j, ReadContext& c) { v = codec::ReadVector(j, c, 4); }
};

// Authored as Euler degrees [x, y, z] or as a quaternion [x, y, z, w]; written as the quaternion.
template <>
struct Codec<Quat> {
    static constexpr FieldKind kind = FieldKind::Quat;
    static Json Write(const Quat& q) { return Json::array({q.x, q.y, q.z, q.w}); }
    static void Read(Quat& q, const Json& j, ReadContext& c) { q = codec::ReadRotation(j, c); }
};

// Authored as [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <>
struct Codec<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    // Alpha is written even when the content left it out.
    static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
    static void Read(Color& v, const Json& j, ReadContext& c) { v = codec::ReadColor(j, c); }
};

template <class T>
struct Codec<std::vector<T>> {
    static constexpr FieldKind kind = FieldKind::Array;
    static Json Write(const std::vector<T>& v) {
        Json out = Json::array();
        for (const auto& item : v) out.push_back(Codec<T>::Write(item));
        return out;
    }
    static void Read(std::vector<T>& v, const Json& j, ReadContext& c) {
        if (!j.is_array())
            c.Fail(codec::Expected("an array", j));
        // Clearing first makes resize build new elements, so nothing of an old element shows
        // through where the JSON leaves something out.
        v.clear();
        // Sized once, before any element is read: the Ref codecs defer work that holds a reference
        // to v[i], and growing the vector later would move the elements from under it.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // Adds the index to the location, so an error in the third element is reported under
            // ".../2".
            PathScope at(c, i);
            Codec<T>::Read(v[i], j[i], c);
        }
    }
};

// "/Path/In/Scene", "./Path/In/File" or null.
template <>
struct Codec<Ref<SceneObject>> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
    // Written as a summary object (or null), not as the path text that Read takes.
    static Json Write(const Ref<SceneObject>& v) { return ObjectSummary::Of(v.Get()); }
    static void Read(Ref<SceneObject>& v, const Json& j, ReadContext& c) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        std::string path = codec::ReadText(j, c);
        // The object may not exist yet, so the lookup waits. `path` is captured by value because
        // the local is gone by then; `v` is captured by reference, so the field must stay at the
        // same address until the deferred work has run.
        c.Defer([&v, path, &c] { v = codec::ResolveObject(path, c); });
    }
    // An empty reference gives an empty Reflected, so there is nothing to follow.
    static Reflected Follow(Ref<SceneObject>& v) {
        return v ? Reflected{v.Get(), &SceneObject::StaticType()} : Reflected{};
    }
};

// "/Path:Type", "/Path" (the first component of the field's type) or null.
template <ComponentType C>
struct Codec<Ref<C>> {
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    static const TypeInfo* ValueType() { return &C::StaticType(); }
    static Json Write(const Ref<C>& v) { return codec::WriteComponentRef(v.Get()); }
    static void Read(Ref<C>& v, const Json& j, ReadContext& c) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        std::string reference = codec::ReadText(j, c);
        // Captures as in the scene object codec: the text is copied, the field must not move.
        c.Defer([&v, reference, &c] {
            // The lookup returns a plain Component*, so the cast brings it back to the field's
            // type and gives null if the component is not a C.
            v = dynamic_cast<C*>(codec::ResolveComponent(reference, C::StaticType(), c));
        });
    }
    // The pointer must be converted to Component* first: detail::Self casts the untyped pointer
    // back to Component* before going down to the class, and with several bases the two addresses
    // can differ. Type() is asked of the instance, so a Ref to a base class still shows the fields
    // of the actual class.
    static Reflected Follow(Ref<C>& v) {
        return v ? Reflected{static_cast<Component*>(v.Get()), &v->Type()} : Reflected{};
    }
};

// "assets/path.json" or null.
template <AssetType A>
struct Codec<std::shared_ptr<A>> {
    static constexpr FieldKind kind = FieldKind::AssetRef;
    static const TypeInfo* ValueType() { return &A::StaticType(); }
    // Writes the same path text that Read accepts, so the value can be read back.
    static Json Write(const std::shared_ptr<A>& v) { return v ? Json(v->path()) : Json(nullptr); }
    static void Read(std::shared_ptr<A>& v, const Json& j, ReadContext& c) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        // Loaded at once rather than deferred, since an asset is found by its path and not among
        // the scene's objects. The cast shares ownership with the loaded pointer and gives null if
        // the asset is not an A.
        v = std::dynamic_pointer_cast<A>(c.LoadAsset(codec::ReadText(j, c), A::StaticType()));
    }
    // Goes through Asset* for the same reason that component references go through Component*.
    static Reflected Follow(std::shared_ptr<A>& v) {
        return v ? Reflected{static_cast<Asset*>(v.get()), &v->Type()} : Reflected{};
    }
};

template <>
struct Codec<Hook> {
    static constexpr FieldKind kind = FieldKind::Hook;
    static Json Write(const Hook& v) { return codec::WriteHook(v); }
    static void Read(Hook& v, const Json& j, ReadContext& c) { codec::ReadHook(v, j, c); }
};

// Matches a type held by value that describes its own fields, so records can nest and can be
// elements of a vector.
template <RecordType R>
struct Codec<R> {
    static constexpr FieldKind kind = FieldKind::Record;
    static const TypeInfo* ValueType() { return &R::StaticType(); }
    static Json Write(const R& v) { return codec::WriteFields(&v, R::StaticType()); }
    static void Read(R& v, const Json& j, ReadContext& c) { codec::ReadFields(&v, R::StaticType(), j, c); }
    // Never empty, unlike the reference codecs: the record lives inside its owner, and the pointer
    // is good only as long as the owner is.
    static Reflected Follow(R& v) { return Reflected{&v, &R::StaticType()}; }
};

}  // namespace ff
