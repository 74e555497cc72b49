/*
 * Converts an animation event's argument between JSON and a variant, and describes the event's
 * fields. The JSON type picks the variant member on reading, so 3 becomes an int and 3.0 a float.
 */
#include "platform/anim/ClipEvent.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(ClipEvent)

Json Codec<EventArgument>::Write(const EventArgument& v) {
    // An asset is written as its path, not its content; a null asset pointer and an absent
    // argument both become null.
    return std::visit(
        [](const auto& a) -> Json {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, int> || std::is_same_v<A, float> ||
                          std::is_same_v<A, std::string> || std::is_same_v<A, bool>)
                return a;
            else if constexpr (std::is_same_v<A, std::shared_ptr<Asset>>)
                return a ? Json{{"asset", a->path()}} : Json(nullptr);
            else
                return nullptr;
        },
        v.value);
}

void Codec<EventArgument>::Read(EventArgument& v, const Json& j, ReadContext& c) {
    // The integer test must precede is_number, which is also true for integers and would turn them
    // into floats. An object is accepted only if "asset" is its single key.
    if (j.is_null())
        v.value = std::monostate{};
    else if (j.is_number_integer())
        v.value = j.get<int>();
    else if (j.is_number())
        v.value = j.get<float>();
    else if (j.is_string())
        v.value = j.get<std::string>();
    else if (j.is_object() && j.size() == 1 && j.contains("asset")) {
        PathScope at(c, "asset");
        v.value = c.LoadAsset(codec::ReadText(j["asset"], c), Asset::StaticType());
    } else {
        c.Fail(codec::Expected("null, a number, a text or {\"asset\": path}", j));
    }
}

void ClipEvent::Describe(TypeBuilder<ClipEvent>& t) {
    t.Field("time", &ClipEvent::time);
    t.Field("function", &ClipEvent::function);
    t.Field("arg", &ClipEvent::arg);
}

}  // namespace ff
