// The content loader over a scene and a template made from the input: whatever the bytes, the
// load either builds the scene or fails with a content error; it never crashes, hangs or reads
// outside the content folder.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The shipped content gives the bytes real templates and assets to refer to.
    ff::Engine engine(ff::Engine::Options{.contentRoot = FISTFALL_FUZZ_CONTENT});
    const auto parts = ff::fuzz::Parts(ff::fuzz::AsText(data, size), 2);
    try {
        if (parts.size() > 1)
            engine.content().AddDocument("templates/fuzz.json", parts[1]);
        engine.content().AddDocument("scenes/Fuzz.scene.json", parts[0]);
        engine.content().BuildScene("Fuzz");
    } catch (const ff::ContentError&) {
        // The expected answer to bad content.
    }
    return 0;
}
