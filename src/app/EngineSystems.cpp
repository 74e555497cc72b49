/*
 * Fills an engine with its systems in one fixed sequence, input first and the phone services last;
 * moving a call changes the order of work within a frame.
 */
#include "app/EngineSystems.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/fx/ParticleSimulation.h"
#include "platform/input/Input.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Services.h"

namespace ff {

void AddEngineSystems(Engine& engine, std::unique_ptr<AudioOutput> soundOutput) {
    engine.AddSystem<Input>();
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<NavSystem>();
    engine.AddSystem<AnimationSystem>();
    engine.AddSystem<ParticleSimulation>();
    // The audio system takes over the output, including a null one.
    engine.AddSystem<AudioSystem>(std::move(soundOutput));
    Services::Add(engine);
}

}  // namespace ff
