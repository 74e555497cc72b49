#pragma once
// JSON from outside the program (content files, driver values) read without trusting its shape:
// nesting is limited before anything recurses over the value, and every problem the parser meets
// (bad syntax, a number too large for a double) comes back as a text with its byte offset.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/reflect/TypeInfo.h"

namespace ff {

struct BoundedJson {
    // Far deeper than any authored file, shallow enough for every recursive walk over a value.
    static constexpr size_t kMaxDepth = 128;

    Json value;
    std::string error;                // empty: `value` holds the document
    std::optional<size_t> errorByte;  // where the parser stopped, when it knows
    bool tooDeep = false;             // the error is the nesting limit, not the syntax

    explicit operator bool() const { return error.empty(); }

    static BoundedJson Parse(std::string_view text, bool allowComments);
};

// The text of a JSON library error without its "[json.exception.type_error.302] " code.
std::string JsonErrorReason(std::string_view what);

// The start of a value's JSON text, at most `limit` characters ("..." marks a cut); safe for
// values of any size and depth.
std::string JsonPrefix(const Json& value, size_t limit = 40);

}  // namespace ff
