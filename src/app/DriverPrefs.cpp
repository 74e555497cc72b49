// The driver's commands for stored progress and the device: prefs, clock, locale, seed.
#include <charconv>

#include "app/Driver.h"
#include "app/DriverSupport.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/time/DeviceClock.h"
#include "platform/time/Locale.h"

namespace ff {
using driver::Fail;
using driver::Need;
namespace {

// The visit keeps the stored type, so a number answers as a JSON number and text as a string.
Json ValueOf(const PreferenceValue& value) {
    return std::visit([](const auto& v) { return Json(v); }, value);
}

const char* TypeName(PreferenceType type) {
    switch (type) {
        case PreferenceType::Int:
            return "int";
        case PreferenceType::Float:
            return "float";
        case PreferenceType::Text:
            return "text";
    }
    // Reached only by a value outside the enum. With no default case above, a compiler can warn
    // when a new type is left out.
    return "int";
}

Json GetPref(PreferenceStore& prefs, const std::string& key) {
    for (const auto& entry : prefs.Entries())
        if (entry.key == key)
            return {{"value", ValueOf(entry.value)}, {"type", TypeName(entry.type)}};
    // A key that is not stored is an ordinary answer with a null value and no "type", not an
    // error.
    return {{"value", nullptr}};
}

// Numbers are parsed in full before the store is touched, so a bad value leaves the old one in
// place.
void SetPref(PreferenceStore& prefs, const std::string& key, const std::string& type,
             const std::string& text) {
    if (type == "text") {
        prefs.SetString(key, text);
    } else if (type == "int") {
        int value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // This refuses "12abc", and also 3000000000, which does not fit an int.
        if (error != std::errc() || end != text.data() + text.size())
            Fail("not a 32-bit whole number: \"" + text + "\"");
        prefs.SetInt(key, value);
    } else if (type == "float") {
        float value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A number beyond a float's range, such as 1e99, is refused like any other bad text.
        if (error != std::errc() || end != text.data() + text.size())
            Fail("not a number: \"" + text + "\"");
        prefs.SetFloat(key, value);
    } else {
        Fail("the type is int, float or text, not \"" + type + "\"");
    }
}

// A driver's "ok" to a change means it is on disk: a script may kill the game right after it.
void Save(PreferenceStore& prefs) {
    if (!prefs.Commit())
        Fail("kept in memory but not saved: " + prefs.saveError());
}

}  // namespace

// `get` and `dump` only read; `set` and `delete` also commit to disk before they answer.
void Driver::AddPrefsCommands() {
    AddCommand("prefs", [this](const Tokens& args) {
        Need(args, 2, "prefs get|set|delete|dump ...");
        PreferenceStore& prefs = _engine.prefs();
        const std::string& verb = args[1];
        if (verb == "get") {
            Need(args, 3, "prefs get KEY");
            return GetPref(prefs, args[2]);
        }
        if (verb == "set") {
            Need(args, 5, "prefs set KEY int|float|text VALUE");
            // Text takes the rest of the line, so `prefs set title text Red Fist` stores both
            // words; a number is the one token after its type. Need asks for five tokens first, so
            // args[3] and args[4] exist.
            SetPref(prefs, args[2], args[3], args[3] == "text" ? args.RestAfter(3) : args[4]);
            Save(prefs);
            return Json::object();
        }
        if (verb == "delete") {
            Need(args, 3, "prefs delete KEY");
            // Nothing here checks that the key was stored.
            prefs.DeleteKey(args[2]);
            Save(prefs);
            return Json::object();
        }
        if (verb == "dump") {
            // The types go in an object of their own under the same keys, since a JSON number
            // alone does not say whether an int or a float was stored.
            Json values = Json::object(), types = Json::object();
            for (const auto& entry : prefs.Entries()) {
                values[entry.key] = ValueOf(entry.value);
                types[entry.key] = TypeName(entry.type);
            }
            return Json{{"value", values}, {"types", types}};
        }
        // Fail never returns, so the handler needs no return after it.
        Fail("usage: prefs get|set|delete|dump ...");
    });
}

// The clock and locale overrides are static, so they hold for the whole process and the driver's
// destructor does not undo them. The seed goes to this engine's own generator.
void Driver::AddDeviceCommands() {
    AddCommand("clock", [](const Tokens& args) {
        Need(args, 3, "clock set YYYY-MM-DDTHH:MM:SS");
        if (args[1] != "set")
            Fail("usage: clock set YYYY-MM-DDTHH:MM:SS");
        auto moment = DeviceClock::ParseIso(args[2]);
        if (!moment)
            Fail("not a date and time YYYY-MM-DDTHH:MM:SS: \"" + args[2] + "\"");
        DeviceClock::SetOverride(*moment);
        // Answers with the parsed moment written out again, so a script can see how its text was
        // read.
        return Json{{"value", moment->ToIsoString()}};
    });
    AddCommand("locale", [](const Tokens& args) {
        Need(args, 2, "locale NAME");
        auto locale = Locale::FromName(args[1]);
        if (!locale)
            Fail("unknown locale \"" + args[1] + "\"");
        Locale::SetDeviceOverride(*locale);
        return Json{{"value", locale->Name()}};
    });
    AddCommand("seed", [this](const Tokens& args) {
        Need(args, 2, "seed N");
        std::uint64_t seed = 0;
        auto [end, error] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), seed);
        // Any value of 64 bits without a sign will do; "-1" is refused, because from_chars takes
        // no minus sign for an unsigned type.
        if (error != std::errc() || end != args[1].data() + args[1].size())
            Fail("the seed is a whole number, not \"" + args[1] + "\"");
        // Affects only numbers drawn from here on, so a repeatable run has to seed before the
        // commands that depend on chance.
        _engine.random().Seed(seed);
        return Json{{"value", seed}};
    });
}

}  // namespace ff
