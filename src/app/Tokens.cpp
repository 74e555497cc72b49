/*
 * Scans a line once from left to right, copying out each word and noting the index just past it,
 * which RestAfter uses to return the raw text behind a word. The line itself is kept as a view, so
 * the caller's text must outlive the Tokens for RestAfter to work.
 */
#include "app/Tokens.h"

namespace ff {
namespace {
// A line may end in "\r\n" (a script saved on another system); the line end separates nothing.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

Tokens Tokens::Split(std::string_view line) {
    Tokens t;
    t.line = line;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        if (i >= line.size())
            break;
        std::string word;
        if (line[i] == '"') {
            // A missing closing quote takes the rest of the line; "" gives an empty word.
            ++i;
            while (i < line.size() && line[i] != '"') word += line[i++];
            if (i < line.size())
                ++i;
        } else {
            while (i < line.size() && !IsSpace(line[i])) word += line[i++];
        }
        t.words.push_back(std::move(word));
        t.ends.push_back(i);
    }
    return t;
}

std::string Tokens::RestAfter(size_t i) const {
    if (i >= ends.size())
        return {};
    size_t start = ends[i];
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    std::string_view rest = line.substr(start);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
    return std::string(rest);
}

}  // namespace ff
