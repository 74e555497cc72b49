#pragma once
// A compiled .NET-style custom date and time pattern ("dd.MM.yyyy HH:mm:ss") that writes a DateTime
// as text and reads that text back, so every culture is just a pattern and its AM/PM words.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/DateTime.h"

namespace ff {

class DatePattern {
public:
    struct Designators {
        std::string am = "AM";
        std::string pm = "PM";
    };

    // Fields: d dd M MM yyyy h hh H HH m mm s ss tt. Any other character is a literal, except a
    // letter run the engine does not know ("ddd", "yy", "t"), which gives nullopt rather than
    // writing the letters out as text.
    static std::optional<DatePattern> Compile(std::string_view pattern);

    std::string Format(const DateTime& moment, const Designators& designators) const;
    // Strict: literals must match exactly, one-letter fields take one or two digits, two-letter
    // fields exactly two, yyyy exactly four, and nothing may follow the last field.
    std::optional<DateTime> Parse(std::string_view text, const Designators& designators) const;

private:
    enum class Field { Literal, Day, Month, Year, Hour12, Hour24, Minute, Second, AmPm };
    struct Token {
        Field field;
        int width;  // Digits written: 1 means as few as needed, 2 means zero-padded.
        std::string literal;
    };
    struct Fields;

    explicit DatePattern(std::vector<Token> tokens) : _tokens(std::move(tokens)) {}
    static std::optional<Token> FieldToken(char letter, int count);
    static void FormatToken(const Token& token, const DateTime& moment, const Designators& designators,
                            std::string& out);
    static bool ParseToken(const Token& token, std::string_view text, std::size_t& pos,
                           const Designators& designators, Fields& fields);
    static bool StoreNumber(Field field, int value, Fields& fields);

    std::vector<Token> _tokens;
};

}  // namespace ff
