#pragma once
// The value types a preference can hold, shared by the store and its database file.
#include <cstdint>
#include <string>
#include <variant>

namespace ff {

static_assert(sizeof(int) == sizeof(std::int32_t), "preferences store ints as 32 bits");

// The numbers are written to the database file: never renumber them.
enum class PreferenceType : int { Int = 0, Float = 1, Text = 2 };

// The alternative's index is its PreferenceType.
using PreferenceValue = std::variant<int, float, std::string>;

inline PreferenceType TypeOf(const PreferenceValue& value) {
    return static_cast<PreferenceType>(value.index());
}

struct PreferenceEntry {
    std::string key;
    PreferenceType type = PreferenceType::Int;
    PreferenceValue value;
};

}  // namespace ff
