#pragma once
// The engine systems the game runs with, added in the order they take their turns in a frame.
namespace ff {

class Engine;

// Sound mixes to the null output; a window's loop opens the sound device itself.
void AddEngineSystems(Engine& engine);

}  // namespace ff
