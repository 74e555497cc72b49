#pragma once
// A readable name for a parameterized case, made from the words that describe it: every run of
// characters a test name cannot hold becomes one underscore ("--level two" -> "level_two").
#include <cctype>
#include <string>
#include <string_view>

namespace ff {

inline std::string CaseName(std::string_view words) {
    std::string name;
    for (const char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "none" : name;
}

}  // namespace ff
