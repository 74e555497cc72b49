// The driver's command lines and the JSON values they carry, over the shipped content: every line
// gets one answer that is one line of JSON, and nothing crashes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "app/Driver.h"
#include "app/Tokens.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/BoundedJson.h"

namespace {

// Lines split but not run: a valid count may ask for millions of frames, and the game's big
// scenes take a good part of a second to load under the sanitizers; both are correct but would
// stall the fuzzer. Every input plays on the sandbox scene instead.
bool Slow(const ff::Tokens& tokens) {
    return tokens.size() > 0 &&
           (tokens[0] == "step" || tokens[0] == "wait" || tokens[0] == "autoplay" || tokens[0] == "scene");
}

void CheckAnswer(const std::string& answer) {
    const ff::BoundedJson parsed = ff::BoundedJson::Parse(answer, false);
    if (!parsed || answer.find('\n') != std::string::npos || !parsed.value.is_object() ||
        !parsed.value.contains("ok"))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ff::Engine engine(ff::Engine::Options{.contentRoot = FISTFALL_FUZZ_CONTENT});
    ff::Driver driver(engine);
    CheckAnswer(driver.Execute("scene 0_Sandbox"));
    std::string_view text = ff::fuzz::AsText(data, size);
    for (int lines = 0; !text.empty() && lines < 64; ++lines) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const ff::Tokens tokens = ff::Tokens::Split(line);
        ff::BoundedJson::Parse(tokens.size() > 2 ? tokens.RestAfter(2) : std::string(line), false);
        if (Slow(tokens))
            continue;
        CheckAnswer(driver.Execute(line));
        if (driver.quitRequested())
            break;
    }
    return 0;
}
