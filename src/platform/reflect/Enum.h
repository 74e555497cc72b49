#pragma once
// Names for the values of an enum, so content and the driver can use "Idle" rather than 0.
// Declared next to the enum, in namespace ff:
//   FF_ENUM_NAMES(EnemyStates, "Idle", "Walk", "WalkBack");
// The names belong to the values 0, 1, 2, ... in order.
#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

namespace ff {

template <class E>
struct EnumNames {
    static constexpr bool named = false;
};

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    if constexpr (EnumNames<E>::named) {
        for (size_t i = 0; i < EnumNames<E>::names.size(); ++i)
            if (EnumNames<E>::names[i] == name)
                return static_cast<E>(i);
    }
    return std::nullopt;
}

template <class E>
std::string_view EnumName(E value) {
    if constexpr (EnumNames<E>::named) {
        const auto index = static_cast<size_t>(static_cast<std::underlying_type_t<E>>(value));
        if (index < EnumNames<E>::names.size())
            return EnumNames<E>::names[index];
    }
    return {};
}

#define FF_ENUM_NAMES(Enum, ...)                           \
    template <>                                            \
    struct EnumNames<Enum> {                               \
        static constexpr bool named = true;                \
        static constexpr std::array names = {__VA_ARGS__}; \
    }

}  // namespace ff
