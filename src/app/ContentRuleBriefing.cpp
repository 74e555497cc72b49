/*
 * Finds the number of enemies a briefing text promises. The text is cut into lower-case words that
 * remember whether a clause ends after them; each number then looks a few words ahead for a word
 * meaning enemies, and the hits are added up. Clause ends, joining words and further numbers stop
 * the search, so that a number is not tied to enemies it does not count.
 */
#include "app/ContentRuleBriefing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

namespace ff {
namespace {

struct Word {
    std::string text;  // lower case, without surrounding punctuation
    bool endsClause = false;
};

std::vector<Word> Words(std::string_view text) {
    std::vector<Word> words;
    std::string current;
    auto flush = [&](bool endsClause) {
        // Clause punctuation may come after other punctuation: in "bar)." the bracket has already
        // stored "bar", so the full stop marks that stored word instead. A comma separates words
        // but ends no clause.
        if (!current.empty())
            words.push_back({current, endsClause});
        else if (endsClause && !words.empty())
            words.back().endsClause = true;
        current.clear();
    };
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '\'' || c == '-')
            current += static_cast<char>(std::tolower(u));
        else
            flush(c == '.' || c == ';' || c == ':' || c == '!' || c == '?');
    }
    flush(false);
    return words;
}

std::optional<int> Number(const std::string& word) {
    static constexpr std::array<std::string_view, 21> kNames = {
        "zero",     "one",     "two",     "three",     "four",     "five",     "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    for (size_t i = 0; i < kNames.size(); ++i)
        if (word == kNames[i])
            return static_cast<int>(i);
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be digits, so "3rd" is no number, and "-3" parses but fails the range.
    // Hyphens stay inside words, which makes "twenty-one" no number either.
    if (error == std::errc() && end == word.data() + word.size() && value >= 0 && value <= 1000)
        return value;
    return std::nullopt;
}

bool NamesEnemies(const std::string& word) {
    static constexpr std::array<std::string_view, 32> kWords = {
        "enemy",   "enemies",  "thug",     "thugs",      "runner",      "runners",  "guard",
        "guards",  "man",      "men",      "fighter",    "fighters",    "goon",     "goons",
        "brute",   "brutes",   "bruiser",  "bruisers",   "toughs",      "henchman", "henchmen",
        "heavies", "hood",     "hoods",    "lieutenant", "lieutenants", "gangster", "gangsters",
        "bouncer", "bouncers", "attacker", "attackers"};
    return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

// A count and its word for enemies do not straddle these: "pier nine and its goons" counts none.
bool JoinsClauses(const std::string& word) {
    return word == "and" || word == "or" || word == "but" || word == "while" || word == "with";
}

// How far past the number the word for enemies may sit: "two of Vargo's hired runners".
constexpr size_t kReach = 4;

}  // namespace

std::optional<int> EnemiesCountedIn(std::string_view briefing) {
    const std::vector<Word> words = Words(briefing);
    std::optional<int> total;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::optional<int> count = Number(words[i].text);
        // A number that closes its clause, as in "meet at nine. Guards wait", has nothing to
        // count.
        if (!count || words[i].endsClause)
            continue;
        // In "two of Vargo's hired runners" the number is word 0 and "runners" word 4, the last
        // one within reach.
        for (size_t j = i + 1; j < words.size() && j <= i + kReach; ++j) {
            // In "two or three guards" the search from "two" stops at "or", and "three" then
            // counts, giving 3 and not 5.
            if (Number(words[j].text) || JoinsClauses(words[j].text))
                break;
            // This test comes before the one for the clause end, so "two guards." still counts.
            // Only the first word for enemies is taken, which keeps one number from being added
            // twice.
            if (NamesEnemies(words[j].text)) {
                total = total.value_or(0) + *count;
                break;
            }
            if (words[j].endsClause)
                break;
        }
    }
    // "Zero guards" returns 0, which is a promise of none; a text with no count returns an empty
    // optional.
    return total;
}

}  // namespace ff
