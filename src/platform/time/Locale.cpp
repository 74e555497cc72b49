#include "platform/time/Locale.h"

#include <cstdlib>
#include <mutex>

#include "platform/time/DatePattern.h"

namespace ff {
namespace {

constexpr std::string_view InvariantName = "invariant";

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

// POSIX names carry a codeset and a modifier the date text does not depend on: "de_DE.utf8@euro".
std::string_view WithoutCodesetAndModifier(std::string_view name) {
    return name.substr(0, name.find_first_of(".@"));
}

struct DeviceOverride {
    std::mutex mutex;
    std::optional<Locale> locale;
};

DeviceOverride& TheDeviceOverride() {
    static DeviceOverride state;
    return state;
}

std::string_view FirstNonEmptyEnvironmentLocale() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}

}  // namespace

struct Locale::Culture {
    Culture(std::string canonicalName, std::string shortDate, std::string longTime,
            DatePattern::Designators dayHalves = {})
        : name(std::move(canonicalName)),
          shortDatePattern(std::move(shortDate)),
          longTimePattern(std::move(longTime)),
          designators(std::move(dayHalves)),
          // The patterns are constants of this file; a bad one fails the first use of its culture.
          general(DatePattern::Compile(shortDatePattern + " " + longTimePattern).value()) {}

    std::string_view Language() const { return std::string_view(name).substr(0, name.find('-')); }
    std::string_view Region() const {
        const auto dash = name.find('-');
        return dash == std::string::npos ? std::string_view() : std::string_view(name).substr(dash + 1);
    }

    std::string name;
    std::string shortDatePattern;
    std::string longTimePattern;
    DatePattern::Designators designators;
    DatePattern general;
};

const std::vector<Locale::Culture>& Locale::Cultures() {
    // .NET's patterns for each culture. The first culture of a language is the one a bare language
    // name ("de") means.
    static const std::vector<Culture> cultures = {
        {"en-US", "M/d/yyyy", "h:mm:ss tt", {"AM", "PM"}},
        {"en-GB", "dd/MM/yyyy", "HH:mm:ss"},
        {"de-DE", "dd.MM.yyyy", "HH:mm:ss"},
        {"fr-FR", "dd/MM/yyyy", "HH:mm:ss"},
        {"ja-JP", "yyyy/MM/dd", "H:mm:ss"},
        {"es-ES", "d/M/yyyy", "H:mm:ss"},
        {"it-IT", "dd/MM/yyyy", "HH:mm:ss"},
        {"pt-BR", "dd/MM/yyyy", "HH:mm:ss"},
        {"ru-RU", "dd.MM.yyyy", "H:mm:ss"},
        {"zh-CN", "yyyy/M/d", "H:mm:ss"},
        {std::string(InvariantName), "MM/dd/yyyy", "HH:mm:ss"},
    };
    return cultures;
}

std::optional<Locale> Locale::Find(std::string_view language, std::string_view region) {
    for (const auto& culture : Cultures()) {
        if (culture.name == InvariantName || !EqualsIgnoringCase(culture.Language(), language))
            continue;
        if (region.empty() || EqualsIgnoringCase(culture.Region(), region))
            return Locale(&culture);
    }
    return std::nullopt;
}

std::optional<Locale> Locale::FromName(std::string_view name) {
    // .NET names the invariant culture "".
    if (name.empty() || EqualsIgnoringCase(name, InvariantName))
        return Invariant();
    const std::string_view base = WithoutCodesetAndModifier(name);
    // A desktop with no locale configured says "C" (or "C.UTF-8" in most containers); a phone never
    // does, it always reports a real culture, and when the user has chosen none that is en-US. So
    // "C" and "POSIX" read as the game's unset-device culture, en-US, the same as an empty
    // environment, rather than as .NET-on-Linux's invariant: one fallback, whichever way the
    // locale was left unset. The invariant culture is still reachable by its own name.
    if (base == "C" || base == "POSIX")
        return EnglishUnitedStates();
    const auto separator = base.find_first_of("-_");
    if (separator == std::string_view::npos)
        return Find(base, {});
    const std::string_view region = base.substr(separator + 1);
    if (region.empty() || region.find_first_of("-_") != std::string_view::npos)
        return std::nullopt;
    return Find(base.substr(0, separator), region);
}

Locale Locale::EnglishUnitedStates() {
    return Locale(&Cultures().front());
}

Locale Locale::Invariant() {
    return Locale(&Cultures().back());
}

const std::vector<Locale>& Locale::All() {
    static const std::vector<Locale> all = [] {
        std::vector<Locale> locales;
        for (const auto& culture : Cultures()) locales.push_back(Locale(&culture));
        return locales;
    }();
    return all;
}

Locale Locale::Device() {
    {
        auto& state = TheDeviceOverride();
        std::lock_guard lock(state.mutex);
        if (state.locale)
            return *state.locale;
    }
    // POSIX order: the first variable that is set decides, even when it names an unknown culture.
    const std::string_view name = FirstNonEmptyEnvironmentLocale();
    if (name.empty())
        return EnglishUnitedStates();
    return FromName(name).value_or(EnglishUnitedStates());
}

void Locale::SetDeviceOverride(const Locale& locale) {
    auto& state = TheDeviceOverride();
    std::lock_guard lock(state.mutex);
    state.locale = locale;
}

void Locale::ClearDeviceOverride() {
    auto& state = TheDeviceOverride();
    std::lock_guard lock(state.mutex);
    state.locale.reset();
}

std::string Locale::FormatInvariant(const DateTime& moment) {
    return Invariant().Format(moment);
}

std::optional<DateTime> Locale::ParseInvariant(std::string_view text) {
    return Invariant().Parse(text);
}

const std::string& Locale::Name() const {
    return _culture->name;
}

const std::string& Locale::ShortDatePattern() const {
    return _culture->shortDatePattern;
}

const std::string& Locale::LongTimePattern() const {
    return _culture->longTimePattern;
}

std::string Locale::Format(const DateTime& moment) const {
    return _culture->general.Format(moment, _culture->designators);
}

std::optional<DateTime> Locale::Parse(std::string_view text) const {
    return _culture->general.Parse(text, _culture->designators);
}

}  // namespace ff
