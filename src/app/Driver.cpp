/*
 * Turns lines of text into calls on the engine and their outcomes into one-line JSON. The
 * constructor fills a map from command name to handler; Execute splits a line, looks up its first
 * token and runs that handler, and Run feeds Execute from a stream until `quit`. A handler reports
 * a bad request by throwing Failure, which Execute turns into an error answer. Game time moves
 * through StepFrames, which `scene`, `step` and `wait` share; other commands registered here only
 * change state for later frames to act on.
 */
#include "app/Driver.h"

#include "app/DriverSupport.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Services.h"

namespace ff {
using driver::Fail;
using driver::Need;
using driver::ParseCount;

// The handlers registered here capture `this`, so the driver has to stay where it was built for as
// long as they can run. Services are looked up once, so they must be in the engine before the
// driver is built to be made deterministic.
Driver::Driver(Engine& engine) : _engine(engine), _inspector(engine) {
    _input = engine.GetSystem<Input>();
    if (!_input)
        _input = &engine.AddSystem<Input>();
    _input->AddSource(_keys);
    // The same commands give the same answers, ads included.
    if (auto* services = engine.GetSystem<Services>())
        services->SetDeterministic(true);
    AddCoreCommands();
    AddInspectionCommands();
    AddPrefsCommands();
    AddDeviceCommands();
    AddAutoplayCommands();
    AddPointerCommands();
    AddServiceCommands();
}

// _keys is a member, so it has to leave the input system before it is destroyed with the driver.
// _input belongs to the engine, which must therefore outlive the driver.
Driver::~Driver() {
    if (_input)
        _input->RemoveSource(_keys);
}

// A name added twice keeps the later handler.
void Driver::AddCommand(std::string name, Command command) {
    _commands[std::move(name)] = std::move(command);
}

std::string Driver::Execute(std::string_view line) {
    const Tokens args = Tokens::Split(line);
    Json answer;
    if (args.size() == 0) {
        answer = {{"ok", false}, {"error", "empty command"}};
    } else if (auto it = _commands.find(args[0]); it == _commands.end()) {
        answer = {{"ok", false}, {"error", "unknown command \"" + args[0] + "\""}};
    } else {
        try {
            // The handler must return a JSON object: setting "ok" on an array or a number throws,
            // and the command then answers with an internal error.
            answer = it->second(args);
            answer["ok"] = true;
        } catch (const Failure& f) {
            // Failure does not derive from std::exception, so it needs its own catch. Whatever the
            // handler changed before it threw stays changed.
            answer = {{"ok", false}, {"error", f.message}};
        } catch (const std::exception& e) {
            answer = {{"ok", false}, {"error", std::string("internal error: ") + e.what()}};
        }
    }
    // "ok" first: it is the first thing a reader looks for; the rest follows in key order.
    const bool ok = answer.value("ok", false);
    answer.erase("ok");
    // Json sorts its keys while ordered_json keeps them as inserted, so {"error":...,"ok":false}
    // goes out as {"ok":false,"error":...}.
    nlohmann::ordered_json reply{{"ok", ok}};
    for (auto& [key, value] : answer.items()) reply[key] = std::move(value);
    // An indent of -1 keeps the answer on one line. Bytes that are not valid UTF-8 are replaced,
    // because by default dump would throw on them, and this call stands outside the try block.
    return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // _quit is tested before reading, so no line after `quit` is taken from the stream.
    while (!_quit && std::getline(in, line)) {
        // Blank lines and comments get no answer, so a script that pairs answers with lines must
        // not count them.
        if (line.empty() || line.front() == '#')
            continue;
        // Flushed each time, so that a program at the other end of a pipe can read this answer
        // before it sends its next command.
        out << Execute(line) << '\n' << std::flush;
    }
}

Json Driver::FrameInfo() const {
    const Clock& clock = _engine.clock();
    // Rounded to the nanosecond, so that sums of 1/60 s read as the seconds they are.
    auto round = [](double seconds) { return std::round(seconds * 1e9) / 1e9; };
    return {
        {"frame", clock.frameCount()}, {"time", round(clock.time())}, {"realTime", round(clock.realTime())}};
}

// Stops early once the game asks to quit, so the frame number in the answer, not the count asked
// for, tells how far it got. A count of 0 runs nothing and still reports the clock.
Json Driver::StepFrames(long frames) {
    for (long i = 0; i < frames && !_engine.quitRequested(); ++i) _engine.Frame(kFrameSeconds);
    return FrameInfo();
}

Reflected Driver::Target(const std::string& target) const {
    Result<Reflected> found = _inspector.FindTarget(target);
    if (!found)
        Fail(found.error());
    return found.value();
}

void Driver::AddCoreCommands() {
    AddCommand("scene", [this](const Tokens& args) {
        Need(args, 2, "scene NAME");
        if (!_engine.scenes().SceneExists(args[1]))
            Fail("no scene named \"" + args[1] + "\"");
        if (Status loaded = _engine.scenes().LoadSceneNow(args[1]); !loaded)
            Fail(loaded.error());
        // One frame runs before the answer, and the name is read after it, so it names the scene
        // active by then even if that frame switched scenes.
        Json info = StepFrames(1);
        info["scene"] = _engine.scenes().activeSceneName();
        return info;
    });
    AddCommand("step", [this](const Tokens& args) {
        const long frames = args.size() > 1 ? ParseCount(args[1], "the frame count") : 1;
        // The frames of the longest wait: more would keep the driver from answering for days.
        constexpr long kMaxFrames = static_cast<long>(kMaxWaitSeconds / kFrameSeconds + 0.5);
        // The limit is 1e6 s at 60 frames a second, or 60,000,000 frames. The 0.5 makes the cast
        // round to the nearest count, where it would otherwise cut off a quotient just under it.
        if (frames > kMaxFrames)
            Fail("the frame count must be at most " + std::to_string(kMaxFrames) + ", not \"" + args[1] +
                 "\"");
        return StepFrames(frames);
    });
    // Rounds up to whole frames: 0.5 s is 30 frames, and 0.01 s is 0.6 of a frame and so runs 1.
    // The 1e-9 taken off first keeps a quotient a hair above 6 from becoming 7.
    AddCommand("wait", [this](const Tokens& args) {
        Need(args, 2, "wait SECONDS");
        double seconds = 0;
        auto [end, error] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), seconds);
        // from_chars stops at the first character it cannot use, so "2s" would pass as 2 without
        // the check on `end`. It also reads "inf" and "nan", which isfinite turns away.
        if (error != std::errc() || end != args[1].data() + args[1].size() || seconds < 0 ||
            !std::isfinite(seconds))
            Fail("the seconds must be a number of at least 0, not \"" + args[1] + "\"");
        // A longer wait would run for hours; a huge one would not even fit the frame count.
        if (seconds > kMaxWaitSeconds)
            Fail("the seconds must be at most 1000000, not \"" + args[1] + "\"");
        // The frames whose real time first reaches the wait's end.
        return StepFrames(static_cast<long>(std::ceil(seconds / kFrameSeconds - 1e-9)));
    });
    AddCommand("key", [this](const Tokens& args) {
        Need(args, 3, "key down|up|tap CODE");
        int code = 0;
        auto [end, error] = std::from_chars(args[2].data(), args[2].data() + args[2].size(), code);
        // Text that is not wholly a number is tried as a key name; both ways then pass the same
        // check before the cast to KeyCode.
        if (error != std::errc() || end != args[2].data() + args[2].size()) {
            auto named = KeyCodeFromName(args[2]);
            if (!named)
                Fail("unknown key code \"" + args[2] + "\"");
            code = static_cast<int>(*named);
        }
        if (!IsKnownKeyCode(code))
            Fail("unknown key code " + args[2]);
        const auto key = static_cast<KeyCode>(code);
        // No frame runs here; a `step` or `wait` has to follow for the game to play on with the
        // key.
        if (args[1] == "down")
            _keys.Press(key);
        else if (args[1] == "up")
            _keys.Release(key);
        else if (args[1] == "tap")
            _keys.Tap(key);
        else
            Fail("usage: key down|up|tap CODE");
        return Json{{"key", code}};
    });
    AddCommand("log", [this](const Tokens&) { return Json{{"lines", _log.Take()}}; });
    // Only sets the flag: Run still writes this command's answer before its loop ends, and a
    // caller of Execute has to check quitRequested() itself.
    AddCommand("quit", [this](const Tokens&) {
        _quit = true;
        return Json::object();
    });
}

}  // namespace ff
