#pragma once
// The type registry: what each component, asset and record type is called, which fields it has
// and which operations buttons, animation events and the driver may call on it. A type is
// described once, in a static Describe() next to its class; scene loading, hooks, animation
// events and the automation driver all read that one description.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/scene/Ref.h"

namespace ff {

class Asset;
class Component;
class ReadContext;
class SceneObject;
class TypeInfo;
template <class T>
class TypeBuilder;
using Json = nlohmann::json;

enum class FieldKind {
    Bool,
    Int,
    Float,
    Text,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Array,
    ObjectRef,
    ComponentRef,
    AssetRef,
    Hook,
    Record
};

// A live instance together with its type. For components `ptr` is the Component*, for assets the
// Asset*, otherwise a pointer to the instance itself.
struct Reflected {
    void* ptr = nullptr;
    const TypeInfo* type = nullptr;
    explicit operator bool() const { return ptr && type; }
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    // The referenced or contained type for references, records and arrays of them.
    const TypeInfo* valueType = nullptr;
    std::function<Json(const void* self)> get;
    // Empty for read-only properties.
    std::function<void(void* self, const Json& value, ReadContext& context)> set;
    // For references and records: what the field leads to (an empty Reflected when absent).
    std::function<Reflected(void* self)> follow;
    bool readOnly() const { return !set; }
};

// The argument a bound operation takes.
enum class ArgKind { None, Bool, Int, Float, Text, Object, Component, Asset };
using ArgValue = std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>, Ref<Component>,
                              std::shared_ptr<Asset>>;

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    const TypeInfo* argType = nullptr;  // for component and asset arguments
    std::function<void(void* self, const ArgValue& arg)> invoke;
};

enum class TypeCategory { Component, Asset, Record, Builtin };

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    TypeCategory category = TypeCategory::Record;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<Asset>()> createAsset;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    // Both look through the base types too, nearest first.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
    bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    const TypeInfo* Find(std::string_view name) const;
    TypeInfo& Add(std::string name);
    std::vector<const TypeInfo*> All() const;

private:
    std::vector<std::unique_ptr<TypeInfo>> _types;
};

// Gives a class its type information, and nothing more.
#define FF_TYPE(Class, BaseClass)                 \
public:                                           \
    using Base = BaseClass;                       \
    static const ::ff::TypeInfo& StaticType();    \
    const ::ff::TypeInfo& Type() const override { \
        return StaticType();                      \
    }                                             \
                                                  \
private:

// The same for plain records (no virtual functions, no base).
#define FF_RECORD(Class)                       \
public:                                        \
    static const ::ff::TypeInfo& StaticType(); \
                                               \
private:

}  // namespace ff
