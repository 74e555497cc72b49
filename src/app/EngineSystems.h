#pragma once
// The engine systems the game runs with, added in the order they take their turns in a frame.
#include <memory>

#include "platform/audio/AudioOutput.h"

namespace ff {

class Engine;

// Sound goes to `soundOutput`, or to the null output when there is none.
void AddEngineSystems(Engine& engine, std::unique_ptr<AudioOutput> soundOutput = nullptr);

}  // namespace ff
