// Input polling, once per frame: every source of a fight in progress (keyboard and mouse, a
// gamepad, the heads-up display's touch controls with two fingers down, scripted keys) merged
// by the Input facade. The goal is well under 5 microseconds a frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include <SDL2/SDL.h>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/engine/Engine.h"
#include "platform/input/GamepadSource.h"
#include "platform/input/Input.h"
#include "platform/input/KeyboardMouseSource.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TouchControls.h"

namespace {

using namespace ff;

SDL_Event Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event PadButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 1;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, Vec2 screenPoint) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = screenPoint.x / Screen::size().x;
    e.tfinger.y = 1 - screenPoint.y / Screen::size().y;
    return e;
}

// A level's input: all sources attached, the move stick and the punch button held by fingers.
struct FightInput {
    FightInput() {
        engine.scenes().RegisterScene("level", [](Scene&) {});
        if (ff::Status loaded = engine.scenes().LoadSceneNow("level"); !loaded) {
            // The set-up has no benchmark state to skip: a stage that does not load ends the run.
            std::fprintf(stderr, "%s\n", loaded.error().c_str());
            std::abort();
        }
        hud = Spawn(*engine.content().LoadTemplate("templates/ui/touch_controls.json"), Vec3(0),
                    Quat(1, 0, 0, 0));
        input.AddSource(keyboard);
        input.AddSource(pad);
        input.AddSource(touch);
        input.AddSource(scripted);
        const Vec2 stick = Centre("MoveStick");
        touch.HandleEvent(Finger(SDL_FINGERDOWN, 1, stick));
        touch.HandleEvent(Finger(SDL_FINGERMOTION, 1, stick + Vec2(40, 60)));
        touch.HandleEvent(Finger(SDL_FINGERDOWN, 2, Centre("WeakAttack")));
        keyboard.HandleEvent(Key(SDLK_LSHIFT, true));
        pad.HandleEvent(PadButton(SDL_CONTROLLER_BUTTON_Y, true));
        scripted.Press(KeyCode::Alpha5);
    }
    Vec2 Centre(const char* name) { return Canvas::ScreenRectOf(*hud->Find(name), Screen::size()).center(); }

    Engine engine;
    Input& input = engine.AddSystem<Input>();
    KeyboardMouseSource keyboard;
    GamepadSource pad;
    TouchControls touch;
    ScriptedInput scripted;
    SceneObject* hud = nullptr;
};

void BM_InputPollFight(benchmark::State& state) {
    FightInput fight;
    for (auto _ : state) {
        fight.input.BeginFrame();
        benchmark::DoNotOptimize(fight.input.GetKeyDown(KeyCode::Mouse0));
    }
}
BENCHMARK(BM_InputPollFight);

// The same, with a key press and release and a gamepad press and release arriving every frame.
void BM_InputEventsAndPollFight(benchmark::State& state) {
    FightInput fight;
    const SDL_Event events[] = {Key(SDLK_1, true), Key(SDLK_1, false),
                                PadButton(SDL_CONTROLLER_BUTTON_B, true),
                                PadButton(SDL_CONTROLLER_BUTTON_B, false)};
    for (auto _ : state) {
        for (const SDL_Event& e : events) {
            fight.keyboard.HandleEvent(e);
            fight.pad.HandleEvent(e);
        }
        fight.input.BeginFrame();
        benchmark::DoNotOptimize(fight.input.GetKeyDown(KeyCode::Alpha1));
    }
}
BENCHMARK(BM_InputEventsAndPollFight);

// A finger dragging the move stick every frame: the stick's hit-free update and the poll.
void BM_InputStickDragFight(benchmark::State& state) {
    FightInput fight;
    const Vec2 stick = fight.Centre("MoveStick");
    float angle = 0;
    for (auto _ : state) {
        angle += 0.1f;
        fight.touch.HandleEvent(
            Finger(SDL_FINGERMOTION, 1, stick + 80.0f * Vec2(std::cos(angle), std::sin(angle))));
        fight.input.BeginFrame();
        benchmark::DoNotOptimize(fight.input.moveAxis());
    }
}
BENCHMARK(BM_InputStickDragFight);

}  // namespace
