/*
 * Builds a JSON value from the parser's events and writes short excerpts of values for messages.
 * Parse gives the library a builder, which puts each value into the innermost open container and
 * stops at the first syntax error or at too deep a nesting. A failed parse ends with an error text
 * and a null value, so callers don't see half a document. The excerpt writer stops walking once
 * its budget is spent.
 */
#include "platform/reflect/BoundedJson.h"

#include <vector>

namespace ff {
namespace {

// Drops the library's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix;
// the caller names the place in its own terms.
std::string Reason(std::string text) {
    if (auto bracket = text.find("] "); text.starts_with("[json.exception") && bracket != std::string::npos)
        text = text.substr(bracket + 2);
    if (text.starts_with("parse error"))
        if (auto colon = text.find(": "); colon != std::string::npos)
            text = text.substr(colon + 2);
    return text;
}

// Builds the value as nlohmann's own DOM reader does, with a depth check and the error kept.
class BoundedBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit BoundedBuilder(BoundedJson& result) : _result(result) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool v) { return Add(v); }
    bool number_integer(number_integer_t v) { return Add(v); }
    bool number_unsigned(number_unsigned_t v) { return Add(v); }
    bool number_float(number_float_t v, const string_t&) { return Add(v); }
    bool string(string_t& v) { return Add(std::move(v)); }
    bool binary(binary_t& v) { return Add(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool key(string_t& k) {
        // Creates the member as null and remembers where the coming value goes. A repeated key
        // finds the existing member, so the last value wins.
        _slot = &(*_open.back())[k];
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        _result.error = Reason(e.what());
        // The parser counts the bytes it has read, so stopping at byte 2 means offset 1.
        _result.errorByte = position > 0 ? position - 1 : 0;
        return false;
    }

private:
    template <class V>
    bool Add(V&& v) {
        Place(Json(std::forward<V>(v)));
        return true;
    }
    // Returns the address where the value now lives, which Open keeps on the stack. These
    // addresses stay valid because a container gets no new element while one of its children is
    // open.
    Json* Place(Json&& v) {
        if (_open.empty()) {
            _result.value = std::move(v);
            return &_result.value;
        }
        Json& top = *_open.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        *_slot = std::move(v);
        return _slot;
    }
    bool Open(Json&& container) {
        // Checked before placing: with 128 containers open, the 129th is refused and not added.
        // `errorByte` stays empty on this path.
        if (_open.size() >= BoundedJson::kMaxDepth) {
            _result.error = "nested deeper than " + std::to_string(BoundedJson::kMaxDepth) + " levels";
            _result.tooDeep = true;
            return false;
        }
        _open.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        _open.pop_back();
        return true;
    }

    BoundedJson& _result;
    std::vector<Json*> _open;
    Json* _slot = nullptr;
};

// May run past `limit`, which is how JsonPrefix sees that a cut is needed. Once over budget, the
// remaining members are skipped.
void AppendPrefix(const Json& value, size_t limit, std::string& out) {
    if (out.size() > limit)
        return;
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first)
                out += ',';
            first = false;
            out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += ':';
            AppendPrefix(it.value(), limit, out);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first)
                out += ',';
            first = false;
            AppendPrefix(*it, limit, out);
        }
        out += ']';
    } else if (value.is_string() && value.get_ref<const std::string&>().size() > limit) {
        // A long text is cut before it is quoted, not after.
        const auto& text = value.get_ref<const std::string&>();
        // One character more than the limit keeps the result over budget, so the cut still gets
        // marked. Replacing bad UTF-8 matters here, since the cut can split a character and dump
        // would otherwise throw.
        out += Json(text.substr(0, limit + 1)).dump(-1, ' ', false, Json::error_handler_t::replace);
    } else {
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace

std::string JsonErrorReason(std::string_view what) {
    return Reason(std::string(what));
}

BoundedJson BoundedJson::Parse(std::string_view text, bool allowComments) {
    BoundedJson result;
    BoundedBuilder builder(result);
    const bool parsed =
        Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json,
                        /*strict=*/true, allowComments);
    // An empty error counts as success, so a failed parse must carry some text.
    if (!parsed && result.error.empty())
        result.error = "not valid JSON";
    if (!result.error.empty())
        result.value = nullptr;
    return result;
}

std::string JsonPrefix(const Json& value, size_t limit) {
    std::string shown;
    // Each level adds a character before going deeper, so the budget also bounds the recursion.
    if (limit < 4)
        limit = 4;
    AppendPrefix(value, limit, shown);
    // With a limit of 40, a text of 43 characters becomes its first 37 plus "...". The minimum of
    // 4 keeps the unsigned subtraction from wrapping.
    if (shown.size() > limit)
        shown = shown.substr(0, limit - 3) + "...";
    return shown;
}

}  // namespace ff
