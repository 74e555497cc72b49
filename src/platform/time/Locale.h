#pragma once
// A device locale's general date-and-time text, as .NET's DateTime.ToString() writes it and
// DateTime.Parse reads it under that culture: the short date pattern, a space, the long time pattern.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/DateTime.h"

namespace ff {

class Locale {
public:
    // "de-DE", "de_DE", "de_DE.UTF-8", "de_DE.utf8@euro", a bare language ("de"), "invariant" or "".
    // "C" and "POSIX" give en-US: see Locale.cpp. nullopt for a culture the game does not know.
    static std::optional<Locale> FromName(std::string_view name);
    static Locale EnglishUnitedStates();
    static Locale Invariant();
    // Every culture the game knows, the invariant one included.
    static const std::vector<Locale>& All();

    // The override if one is set, else the first non-empty of LC_ALL, LC_TIME and LANG. An unset
    // environment or a culture the game does not know gives en-US.
    static Locale Device();
    static void SetDeviceOverride(const Locale& locale);
    static void ClearDeviceOverride();

    // The culture-independent form the game keeps for keys that must read back on any device:
    // exactly "MM/dd/yyyy HH:mm:ss".
    static std::string FormatInvariant(const DateTime& moment);
    static std::optional<DateTime> ParseInvariant(std::string_view text);

    // Canonical form, "de-DE"; the invariant culture is "invariant".
    const std::string& Name() const;
    const std::string& ShortDatePattern() const;
    const std::string& LongTimePattern() const;

    std::string Format(const DateTime& moment) const;
    // nullopt for anything but this culture's own general form; never throws.
    std::optional<DateTime> Parse(std::string_view text) const;

    friend bool operator==(const Locale& a, const Locale& b) { return a._culture == b._culture; }

private:
    struct Culture;

    explicit Locale(const Culture* culture) : _culture(culture) {}
    static const std::vector<Culture>& Cultures();
    static std::optional<Locale> Find(std::string_view language, std::string_view region);

    const Culture* _culture;
};

}  // namespace ff
