#pragma once
// The driver's commands as a test makes them: each answer parsed, a command that must succeed or
// must fail checked on the spot, and the few questions every driven test asks. A fixture derives
// from DriverCalls, handing it the driver it owns (which may be built after it: only its address
// is kept until the first call).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/Driver.h"

namespace ff::testing {

class DriverCalls {
protected:
    explicit DriverCalls(Driver& driver) : _driver(&driver) {}

    // Any answer, parsed; an answer is always one line.
    Json Run(std::string_view line) {
        const std::string text = _driver->Execute(line);
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
        return Json::parse(text);
    }
    // Runs a command that must succeed and returns its answer.
    Json Ok(std::string_view line) {
        Json answer = Run(line);
        EXPECT_EQ(answer.value("ok", false), true) << line << " -> " << answer.dump();
        return answer;
    }
    Json Value(std::string_view line) { return Ok(line)["value"]; }
    // Runs a command that must fail and returns its error.
    std::string Error(std::string_view line) {
        Json answer = Run(line);
        EXPECT_EQ(answer.value("ok", true), false) << line << " -> " << answer.dump();
        return answer.value("error", "");
    }

    Json Get(const std::string& target, const std::string& field) {
        return Value("get " + target + " " + field);
    }
    bool Active(const std::string& path) { return Value("active " + path).get<bool>(); }
    bool ActiveSelf(const std::string& path) { return Ok("active " + path)["self"].get<bool>(); }
    std::string Label(const std::string& path) { return Get(path + ":Text", "text").get<std::string>(); }
    // A stored whole number, 0 when the key is absent.
    int StoredInt(const std::string& key) {
        const Json value = Value("prefs get " + key);
        return value.is_null() ? 0 : value.get<int>();
    }

private:
    Driver* _driver;
};

}  // namespace ff::testing
