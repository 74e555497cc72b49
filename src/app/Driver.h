#pragma once
// The automation driver: one command a line in, one JSON object a line out. Frames advance only
// on command, each exactly 1/60 s of real time, so a run with the same seed and commands gives
// the same answers. The commands are listed in docs/driver.md.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "app/Tokens.h"
#include "platform/engine/Inspector.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeInfo.h"

namespace ff {

class Engine;
class Input;

class Driver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // The longest `wait`, and through it the most frames one `step` runs.
    static constexpr double kMaxWaitSeconds = 1e6;

    // Adds scripted keys to the engine's input system (creating one if the engine has none).
    explicit Driver(Engine& engine);
    ~Driver();

    // Runs one command line and returns its one-line JSON answer.
    std::string Execute(std::string_view line);
    bool quitRequested() const { return _quit; }
    // Reads commands until end of input or `quit`.
    void Run(std::istream& in, std::ostream& out);

    // Adds a command; later modules (screenshots, autoplay) extend the driver this way.
    using Command = std::function<Json(const Tokens& args)>;
    void AddCommand(std::string name, Command command);
    // Advances frames; the answer a `step` gives.
    Json StepFrames(long frames);

    // What a command throws to answer {"ok":false,"error":...}.
    struct Failure {
        std::string message;
    };

private:
    void AddCoreCommands();
    void AddInspectionCommands();
    void AddPrefsCommands();
    void AddDeviceCommands();
    void AddAutoplayCommands();
    void AddPointerCommands();
    void AddServiceCommands();
    Json FrameInfo() const;
    Json ClickCommand(const std::string& path);
    Reflected Target(const std::string& target) const;

    Engine& _engine;
    Input* _input = nullptr;
    ScriptedInput _keys;
    Inspector _inspector;
    BufferSink _log;
    std::map<std::string, Command, std::less<>> _commands;
    bool _quit = false;
};

}  // namespace ff
