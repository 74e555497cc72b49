#pragma once
// Splits a driver command line into words; a word in double quotes may hold spaces.
#include <string>
#include <string_view>
#include <vector>

namespace ff {

struct Tokens {
    std::vector<std::string> words;
    // For each word, where the rest of the line after it starts (for "the rest of the line" values).
    std::vector<size_t> ends;
    std::string_view line;

    static Tokens Split(std::string_view line);
    size_t size() const { return words.size(); }
    const std::string& operator[](size_t i) const { return words[i]; }
    // The text after word `i`, without its leading spaces.
    std::string RestAfter(size_t i) const;
};

}  // namespace ff
