#pragma once
// Describing a type: each class has a static Describe(TypeBuilder<Self>&) next to it, and its
// .cpp says FF_REGISTER_TYPE(Self). For example:
//
//   void MainTextEffect::Describe(TypeBuilder<MainTextEffect>& t) {
//       t.Field("curve", &MainTextEffect::curve);
//       t.Field("coinValue", &MainTextEffect::coinValue);
//       t.Operation("DoEffect", &MainTextEffect::DoEffect);
//   }
//
// A value with a getter only reads as a property, as Knife's does:
//
//       t.Property("dontMove", &Knife::dontMove);
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/reflect/Codecs.h"

namespace ff {

namespace detail {

template <class T>
T* Self(void* p) {
    if constexpr (ComponentType<T>)
        return static_cast<T*>(static_cast<Component*>(p));
    else if constexpr (AssetType<T>)
        return static_cast<T*>(static_cast<Asset*>(p));
    else
        return static_cast<T*>(p);
}
template <class T>
const T* Self(const void* p) {
    return Self<T>(const_cast<void*>(p));
}

template <class V>
concept Followable = requires(V& v) {
    Codec<V>::Follow(v);
};
template <class V>
concept HasValueType = requires {
    Codec<V>::ValueType();
};

// Which argument kind a bound operation's parameter type is.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::Text;
};
template <>
struct ArgTraits<std::string_view> {
    static constexpr ArgKind kind = ArgKind::Text;
};
template <>
struct ArgTraits<SceneObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
};
template <ComponentType C>
struct ArgTraits<C*> {
    static constexpr ArgKind kind = ArgKind::Component;
    static const TypeInfo* Type() { return &C::StaticType(); }
};
template <AssetType A>
struct ArgTraits<std::shared_ptr<A>> {
    static constexpr ArgKind kind = ArgKind::Asset;
    static const TypeInfo* Type() { return &A::StaticType(); }
};
template <AssetType A>
struct ArgTraits<A> {
    static constexpr ArgKind kind = ArgKind::Asset;
    static const TypeInfo* Type() { return &A::StaticType(); }
};

double NumberOf(const ArgValue& arg);

// Calls fn(self, converted argument), or nothing when the argument cannot be had (a destroyed
// target, a missing asset).
template <class A, class F>
void CallWith(F&& fn, const ArgValue& arg) {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, int>)
        fn(static_cast<int>(NumberOf(arg)));
    else if constexpr (std::is_same_v<Plain, float>)
        fn(static_cast<float>(NumberOf(arg)));
    else if constexpr (std::is_same_v<Plain, bool>) {
        if (auto* b = std::get_if<bool>(&arg))
            fn(*b);
        else
            fn(NumberOf(arg) != 0);
    } else if constexpr (std::is_same_v<Plain, std::string> || std::is_same_v<Plain, std::string_view>) {
        if (auto* s = std::get_if<std::string>(&arg))
            fn(Plain(*s));
        else
            fn(Plain());
    } else if constexpr (std::is_same_v<Plain, SceneObject*>) {
        if (auto* r = std::get_if<Ref<SceneObject>>(&arg))
            fn(r->Get());
    } else if constexpr (std::is_pointer_v<Plain>) {
        using C = std::remove_pointer_t<Plain>;
        if (auto* r = std::get_if<Ref<Component>>(&arg))
            if (auto* typed = dynamic_cast<C*>(r->Get()))
                fn(typed);
    } else if constexpr (AssetType<Plain>) {
        if (auto* p = std::get_if<std::shared_ptr<Asset>>(&arg))
            if (auto* typed = dynamic_cast<const Plain*>(p->get()))
                fn(*typed);
    } else {
        using A2 = typename Plain::element_type;
        if (auto* p = std::get_if<std::shared_ptr<Asset>>(&arg))
            if (auto typed = std::dynamic_pointer_cast<A2>(*p))
                fn(typed);
    }
}

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    // A field authored in content, read and written by the driver.
    template <class V>
    TypeBuilder& Field(std::string name, V T::*member) {
        FieldInfo& f = Add(std::move(name), Codec<V>::kind);
        SetValueType<V>(f);
        f.get = [member](const void* self) { return Codec<V>::Write(detail::Self<T>(self)->*member); };
        f.set = [member](void* self, const Json& j, ReadContext& c) {
            Codec<V>::Read(detail::Self<T>(self)->*member, j, c);
        };
        if constexpr (detail::Followable<V>)
            f.follow = [member](void* self) { return Codec<V>::Follow(detail::Self<T>(self)->*member); };
        return *this;
    }

    // A field whose value is checked after reading: `check(value)` returns an empty string for a
    // good value, otherwise the reason, which fails the load at the field's location.
    template <class V, class Check>
    TypeBuilder& CheckedField(std::string name, V T::*member, Check check) {
        Field(std::move(name), member);
        _info.fields.back().set = [member, check](void* self, const Json& j, ReadContext& c) {
            V value{};
            Codec<V>::Read(value, j, c);
            if (std::string reason = check(value); !reason.empty())
                c.Fail(reason);
            detail::Self<T>(self)->*member = std::move(value);
        };
        return *this;
    }

    // A value computed by a getter (a member function or a callable taking T&); read-only
    // unless a setter is given.
    template <class G>
    TypeBuilder& Property(std::string name, G getter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
        FieldInfo& f = Add(std::move(name), Codec<V>::kind);
        SetValueType<V>(f);
        f.get = [getter](const void* self) {
            return Codec<V>::Write(std::invoke(getter, *const_cast<T*>(detail::Self<T>(self))));
        };
        return *this;
    }
    template <class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
        Property(name, getter);
        _info.fields.back().set = [setter](void* self, const Json& j, ReadContext& c) {
            V value{};
            Codec<V>::Read(value, j, c);
            std::invoke(setter, *detail::Self<T>(self), value);
        };
        return *this;
    }

    // A reflected part reached through a getter returning a reference (a transform, a record).
    template <class G>
    TypeBuilder& Part(std::string name, G getter) {
        using P = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
        FieldInfo& f = Add(std::move(name), FieldKind::Record);
        f.valueType = &P::StaticType();
        f.get = [getter](const void* self) {
            P& part = std::invoke(getter, *const_cast<T*>(detail::Self<T>(self)));
            return codec::WriteFields(&part, P::StaticType());
        };
        f.follow = [getter](void* self) {
            P& part = std::invoke(getter, *detail::Self<T>(self));
            return Reflected{&part, &P::StaticType()};
        };
        return *this;
    }

    // An operation buttons, animation events, delayed calls and the driver may call.
    template <class C>
    TypeBuilder& Operation(std::string name, void (C::*fn)()) {
        OperationInfo& op = AddOperation(std::move(name), ArgKind::None);
        op.invoke = [fn](void* self, const ArgValue&) { (detail::Self<T>(self)->*fn)(); };
        return *this;
    }
    template <class C, class A>
    TypeBuilder& Operation(std::string name, void (C::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        OperationInfo& op = AddOperation(std::move(name), detail::ArgTraits<Plain>::kind);
        if constexpr (requires { detail::ArgTraits<Plain>::Type(); })
            op.argType = detail::ArgTraits<Plain>::Type();
        op.invoke = [fn](void* self, const ArgValue& arg) {
            T* target = detail::Self<T>(self);
            detail::CallWith<A>(
                [target, fn](auto&& value) { (target->*fn)(std::forward<decltype(value)>(value)); }, arg);
        };
        return *this;
    }

private:
    template <class V>
    static void SetValueType(FieldInfo& f) {
        if constexpr (detail::HasValueType<V>)
            f.valueType = Codec<V>::ValueType();
    }
    FieldInfo& Add(std::string name, FieldKind kind) {
        FieldInfo& f = _info.fields.emplace_back();
        f.name = std::move(name);
        f.kind = kind;
        return f;
    }
    OperationInfo& AddOperation(std::string name, ArgKind kind) {
        OperationInfo& op = _info.operations.emplace_back();
        op.name = std::move(name);
        op.arg = kind;
        return op;
    }
    TypeInfo& _info;
};

// Fills in a type added to the registry. The type is already reachable while it is described, so
// that its fields and operations may name the type itself (a Ref to another of its kind).
template <class T>
void DescribeType(TypeInfo& info) {
    if constexpr (requires { typename T::Base; }) {
        if constexpr (!std::is_void_v<typename T::Base>)
            info.base = &T::Base::StaticType();
    }
    if constexpr (ComponentType<T>) {
        info.category = TypeCategory::Component;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.createComponent = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    } else if constexpr (AssetType<T>) {
        info.category = TypeCategory::Asset;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.createAsset = [] { return std::shared_ptr<Asset>(std::make_shared<T>()); };
    }
    TypeBuilder<T> builder(info);
    if constexpr (requires { T::Describe(builder); })
        T::Describe(builder);
}

// In the class's .cpp, inside namespace ff: defines StaticType() and registers the type at start-up.
#define FF_REGISTER_TYPE(Class)                                                      \
    const ::ff::TypeInfo& Class::StaticType() {                                      \
        static ::ff::TypeInfo& info = ::ff::TypeRegistry::Get().Add(#Class);         \
        static bool described = false;                                               \
        if (!described) {                                                            \
            described = true;                                                        \
            ::ff::DescribeType<Class>(info);                                         \
        }                                                                            \
        return info;                                                                 \
    }                                                                                \
    namespace {                                                                      \
    [[maybe_unused]] const ::ff::TypeInfo& registered_##Class = Class::StaticType(); \
    }

}  // namespace ff
