/*
 * Compiles a date pattern into a list of tokens, then walks that list either to write a DateTime
 * or to read one back. Compile cuts the pattern into runs of one field letter and runs of literal
 * text. Format appends each token's text in order; Parse moves one shared position through the
 * input, collects numbers in Fields and leaves the final range check to DateTime::Make. Parsing
 * never backtracks: the first token that does not fit ends it with nullopt.
 */
#include "platform/time/DatePattern.h"

#include <cstdio>
#include <utility>

namespace ff {
namespace {

bool IsFieldLetter(char c) {
    return std::string_view("dMyhHmst").find(c) != std::string_view::npos;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only A to Z change; other bytes, such as those of UTF-8 letters, must match exactly.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[i]) != LowerAscii(prefix[i]))
            return false;
    }
    return true;
}

// The width is a minimum: 7 gives "07" at width 2 and "7" at width 1, while 12 gives "12" at both.
void AppendNumber(int value, int width, std::string& out) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%0*d", width, value);
    out += digits;
}

// Reads between minDigits and maxDigits digits, as many as are there.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits) {
    int value = 0;
    int count = 0;
    // Takes as many digits as it may, so a one-letter day reading "123" takes 12 and leaves the 3
    // to the next token. Callers ask for at most four digits, which keeps the value far from
    // overflow.
    while (count < maxDigits && pos < text.size() && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    // The position has already moved past the digits read, which does no harm because Parse gives
    // up on the first failure.
    if (count < minDigits)
        return std::nullopt;
    return value;
}

// Hours 0 and 12 both show as 12, and 13 shows as 1.
int TwelveHour(int hour) {
    return hour % 12 == 0 ? 12 : hour % 12;
}

bool ReadLiteral(std::string_view literal, std::string_view text, std::size_t& pos) {
    // The position never passes the end of the text, so substr does not throw; at the end it gives
    // an empty view, which fails to match.
    if (text.substr(pos, literal.size()) != literal)
        return false;
    pos += literal.size();
    return true;
}

// True for PM, false for AM. Designators match without regard to ASCII case, as .NET reads them.
std::optional<bool> ReadDesignator(const DatePattern::Designators& designators, std::string_view text,
                                   std::size_t& pos) {
    // The longer word is tried first, so a designator that begins with the other one is still found.
    const bool amFirst = designators.am.size() >= designators.pm.size();
    const std::string& first = amFirst ? designators.am : designators.pm;
    const std::string& second = amFirst ? designators.pm : designators.am;
    const std::string_view rest = text.substr(pos);
    // An empty word would match at any position, so it is passed over.
    if (!first.empty() && StartsWithIgnoringCase(rest, first)) {
        pos += first.size();
        // When AM was tried first, a match here means AM, hence the negation; the second word has
        // the opposite meaning and returns amFirst itself.
        return !amFirst;
    }
    if (!second.empty() && StartsWithIgnoringCase(rest, second)) {
        pos += second.size();
        return amFirst;
    }
    return std::nullopt;
}

}  // namespace

// What the text has said so far; fields the pattern lacks keep the DateTime defaults.
struct DatePattern::Fields {
    // With the pattern "HH:mm", the text "09:30" leaves the date at day 1 of month 1 of year 1.
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // The hour and the AM/PM half are kept apart until every token is read, because the pattern
    // may put the designator before the hour.
    bool twelveHour = false;
    bool pm = false;
};

// The count is the length of the letter run and becomes the token's width; a length the field does
// not support makes the whole pattern fail to compile.
std::optional<DatePattern::Token> DatePattern::FieldToken(char letter, int count) {
    const bool shortOrPadded = count == 1 || count == 2;
    switch (letter) {
        case 'd':
            return shortOrPadded ? std::optional<Token>({Field::Day, count, {}}) : std::nullopt;
        case 'M':
            return shortOrPadded ? std::optional<Token>({Field::Month, count, {}}) : std::nullopt;
        case 'y':
            return count == 4 ? std::optional<Token>({Field::Year, 4, {}}) : std::nullopt;
        case 'h':
            return shortOrPadded ? std::optional<Token>({Field::Hour12, count, {}}) : std::nullopt;
        case 'H':
            return shortOrPadded ? std::optional<Token>({Field::Hour24, count, {}}) : std::nullopt;
        case 'm':
            return shortOrPadded ? std::optional<Token>({Field::Minute, count, {}}) : std::nullopt;
        case 's':
            return shortOrPadded ? std::optional<Token>({Field::Second, count, {}}) : std::nullopt;
        case 't':
            return count == 2 ? std::optional<Token>({Field::AmPm, 2, {}}) : std::nullopt;
        default:
            return std::nullopt;
    }
}

// "dd.MM" becomes Day of width 2, the literal "." and Month of width 2. Letters that are not field
// letters, like the T in "yyyy-MM-ddTHH:mm", belong to the literal text.
std::optional<DatePattern> DatePattern::Compile(std::string_view pattern) {
    std::vector<Token> tokens;
    for (std::size_t pos = 0; pos < pattern.size();) {
        const char c = pattern[pos];
        std::size_t end = pos;
        if (IsFieldLetter(c)) {
            while (end < pattern.size() && pattern[end] == c) ++end;
            auto token = FieldToken(c, static_cast<int>(end - pos));
            if (!token)
                return std::nullopt;
            tokens.push_back(std::move(*token));
        } else {
            while (end < pattern.size() && !IsFieldLetter(pattern[end])) ++end;
            tokens.push_back({Field::Literal, 0, std::string(pattern.substr(pos, end - pos))});
        }
        // Each branch consumes at least the character at pos, so the loop always advances.
        pos = end;
    }
    return DatePattern(std::move(tokens));
}

std::string DatePattern::Format(const DateTime& moment, const Designators& designators) const {
    std::string out;
    for (const auto& token : _tokens) FormatToken(token, moment, designators, out);
    return out;
}

void DatePattern::FormatToken(const Token& token, const DateTime& moment, const Designators& designators,
                              std::string& out) {
    switch (token.field) {
        case Field::Literal:
            out += token.literal;
            break;
        case Field::Day:
            AppendNumber(moment.Day(), token.width, out);
            break;
        case Field::Month:
            AppendNumber(moment.Month(), token.width, out);
            break;
        case Field::Year:
            AppendNumber(moment.Year(), token.width, out);
            break;
        case Field::Hour12:
            AppendNumber(TwelveHour(moment.Hour()), token.width, out);
            break;
        case Field::Hour24:
            AppendNumber(moment.Hour(), token.width, out);
            break;
        case Field::Minute:
            AppendNumber(moment.Minute(), token.width, out);
            break;
        case Field::Second:
            AppendNumber(moment.Second(), token.width, out);
            break;
        case Field::AmPm:
            // Midnight, hour 0, belongs to AM and noon, hour 12, to PM.
            out += moment.Hour() < 12 ? designators.am : designators.pm;
            break;
    }
}

std::optional<DateTime> DatePattern::Parse(std::string_view text, const Designators& designators) const {
    Fields fields;
    std::size_t pos = 0;
    for (const auto& token : _tokens) {
        if (!ParseToken(token, text, pos, designators, fields))
            return std::nullopt;
    }
    // Text left over after the last token is an error, even trailing spaces.
    if (pos != text.size())
        return std::nullopt;
    int hour = fields.hour;
    // The remainder turns 12 into 0 before the half is added: 12 AM gives 0, 12 PM gives 12 and 1
    // PM gives 13. Without a designator in the pattern the hour counts as AM.
    if (fields.twelveHour)
        hour = hour % 12 + (fields.pm ? 12 : 0);
    return DateTime::Make(fields.year, fields.month, fields.day, hour, fields.minute, fields.second);
}

bool DatePattern::ParseToken(const Token& token, std::string_view text, std::size_t& pos,
                             const Designators& designators, Fields& fields) {
    if (token.field == Field::Literal)
        return ReadLiteral(token.literal, text, pos);
    if (token.field == Field::AmPm) {
        const auto pm = ReadDesignator(designators, text, pos);
        if (!pm)
            return false;
        fields.pm = *pm;
        return true;
    }
    const int minDigits = token.width;
    // Only one-letter fields have a flexible length: "d" reads "7" or "07", while "dd" refuses
    // "7".
    const int maxDigits = token.width == 1 ? 2 : token.width;
    const auto value = ReadNumber(text, pos, minDigits, maxDigits);
    return value && StoreNumber(token.field, *value, fields);
}

// Apart from the 12-hour field, values are stored unchecked; a month of 13 passes here and is
// refused by DateTime::Make at the end of Parse.
bool DatePattern::StoreNumber(Field field, int value, Fields& fields) {
    switch (field) {
        case Field::Day:
            fields.day = value;
            return true;
        case Field::Month:
            fields.month = value;
            return true;
        case Field::Year:
            fields.year = value;
            return true;
        case Field::Hour24:
            fields.hour = value;
            return true;
        case Field::Minute:
            fields.minute = value;
            return true;
        case Field::Second:
            fields.second = value;
            return true;
        case Field::Hour12:
            // "0:30 PM" is not something a 12-hour clock shows; 12 is the first hour of each half.
            fields.hour = value;
            fields.twelveHour = true;
            // The check has to happen here, since the later remainder by 12 would turn 0 or 13
            // into a valid hour that Make accepts.
            return value >= 1 && value <= 12;
        // Literals and designators are dealt with in ParseToken before a number is read, so they
        // do not arrive here.
        default:
            return false;
    }
}

}  // namespace ff
