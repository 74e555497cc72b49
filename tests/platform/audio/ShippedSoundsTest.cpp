/*
 * Loads sound recipes through the content library and checks the clips they make. One test renders
 * each shipped JSON recipe and holds its length, level and peak to set limits, optionally writing
 * WAV copies. The rest write small recipes and scenes into a temporary content folder, then check
 * load errors, sharing of a loaded clip, and playback through an engine whose output is captured.
 * Clips are generated off the main thread, so the playback tests depend on when samples are ready.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ReadContext.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

// Writes a clip as a 16-bit WAV file, for listening to the sounds while authoring them.
void WriteWav(const fs::path& file, const AudioClip& clip) {
    std::ofstream out(file, std::ios::binary);
    // WAV numbers are little-endian, so the low byte goes first whatever the machine's own order.
    auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const auto channels = static_cast<std::uint32_t>(clip.channels());
    const auto dataBytes = static_cast<std::uint32_t>(clip.data().size() * 2);
    out << "RIFF";
    // The size covers what follows this field: 4 bytes of WAVE, 24 of format chunk and 8 of data
    // header, then the samples. 480 mono samples make 960 data bytes and a size of 996.
    put(36 + dataBytes, 4);
    out << "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(channels, 2);
    put(AudioClip::kFrequency, 4);
    put(AudioClip::kFrequency * channels * 2, 4);
    put(channels * 2, 2);
    put(16, 2);
    out << "data";
    put(dataBytes, 4);
    // Clamping comes before scaling, since a value beyond 1 would not fit in 16 bits. Full scale
    // maps to 32767 and -32767; going through int16 keeps the sign within the two bytes written.
    for (float s : clip.data())
        put(static_cast<std::uint16_t>(
                static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))),
            2);
}

std::vector<std::string> ShippedSounds() {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(fs::path(FISTFALL_CONTENT_DIR) / "assets/sounds"))
        if (entry.path().extension() == ".json")
            paths.push_back("assets/sounds/" + entry.path().filename().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(ShippedSounds, EveryRecipeRendersAudibleFiniteSoundOfASensibleLength) {
    Engine engine;
    const auto paths = ShippedSounds();
    // Guards against a pass on an empty or half-filled folder, where the loop would check little
    // or nothing.
    ASSERT_GE(paths.size(), 20u);
    const char* dump = std::getenv("FISTFALL_SOUND_DUMP");  // a folder to write WAV copies into
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        auto clip =
            std::dynamic_pointer_cast<AudioClip>(engine.content().LoadAsset(path, AudioClip::StaticType()));
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->length(), 0.02f);
        EXPECT_LE(clip->length(), clip->recipe.IsLoop() ? 20.0f : 5.0f);
        double energy = 0;
        float peak = 0;
        for (float s : clip->data()) {
            // This has to come before the peak: std::max(peak, NaN) returns peak, so a NaN would
            // otherwise go unseen there.
            ASSERT_TRUE(std::isfinite(s));
            energy += double(s) * s;
            peak = std::max(peak, std::fabs(s));
        }
        const double rms = std::sqrt(energy / double(clip->data().size()));
        // The two limits differ: a lone click in silence can reach the peak but not the average
        // level, and a steady murmur the reverse.
        EXPECT_GT(rms, 0.01) << "too quiet";
        EXPECT_GT(peak, 0.2f) << "too quiet";
        EXPECT_LE(peak, 1.0f) << "clips";
        if (clip->recipe.IsLoop()) {
            EXPECT_NEAR(clip->length(), clip->recipe.LoopSeconds(), 1.0f / AudioClip::kFrequency);
        }
        // Copies are written even when a level check above has failed, as those checks are not
        // fatal. The folder must exist already, since opening a file creates none.
        if (dump)
            WriteWav(fs::path(dump) / fs::path(path).replace_extension(".wav").filename(), *clip);
    }
}

// A content folder of its own, with one clip file written by each case.
class ClipContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("fistfall_clips_" + std::to_string(::getpid()));
        fs::create_directories(root / "assets");
    }
    void TearDown() override { fs::remove_all(root); }

    // The error loading `recipe` (a JSON object) as a clip, or "" when it loads.
    std::string LoadError(const std::string& recipe) {
        // The temporary stream closes at the end of this statement, so the recipe is written out
        // before the engine reads it.
        std::ofstream(root / "assets/clip.json") << "{\"type\": \"AudioClip\", \"recipe\": " << recipe << "}";
        // A new engine for each recipe: the library shares a clip once loaded, and the path is the
        // same each time.
        Engine engine(Engine::Options{root, 1});
        try {
            engine.content().LoadAsset("assets/clip.json", AudioClip::StaticType());
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    fs::path root;
};

TEST_F(ClipContentTest, RecipeMistakesNameTheFileTheFieldAndTheReason) {
    struct Case {
        const char* recipe;
        const char* mentions;
    };
    for (Case c : {Case{R"({"layers": []})", "/recipe/layers"},
                   Case{R"({"layers": [{"wave": "Sine"}, {"pattern": "C4 Q9", "step": 0.1}]})",
                        "/recipe/layers/1/pattern"},
                   Case{R"({"layers": [{"pattern": "C4 D4"}]})", "a step length"},
                   Case{R"({"layers": [{"wave": "Sawtooth"}]})", "/recipe/layers/0/wave"},
                   Case{R"({"layers": [{"frequency": 0}]})", "/recipe/layers/0/frequency"},
                   Case{R"({"layers": [{"release": -1}]})", "/recipe/layers/0/release"},
                   Case{R"({"layers": [{"sustain": 2}]})", "/recipe/layers/0/sustain"},
                   Case{R"({"layers": [{"volume": 1}]})", "no field \"volume\""},
                   Case{R"({"peak": 1.5, "layers": [{}]})", "/recipe/peak"},
                   Case{R"({"layers": [{"duration": 0, "release": 0}]})", "makes no sound"}}) {
        // A recipe that loads gives an empty string, which fails both searches below. Layer
        // numbers in the paths count from 0, so /recipe/layers/1 is the second.
        const std::string error = LoadError(c.recipe);
        EXPECT_NE(error.find("assets/clip.json"), std::string::npos) << c.recipe << ": " << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.recipe << ": " << error;
    }
}

TEST_F(ClipContentTest, AGoodRecipeLoadsOnceAndIsShared) {
    std::ofstream(root / "assets/clip.json")
        << R"({"type": "AudioClip", "recipe": {"layers": [{"wave": "Square", "duration": 0.1, "release": 0.1}]}})";
    Engine engine(Engine::Options{root, 1});
    auto a = engine.content().LoadAsset("assets/clip.json", AudioClip::StaticType());
    auto b = engine.content().LoadAsset("assets/clip.json", AudioClip::StaticType());
    EXPECT_EQ(a, b);
    auto clip = std::dynamic_pointer_cast<AudioClip>(a);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.2f, 1e-4);
    EXPECT_EQ(clip->channels(), 1);
}

TEST_F(ClipContentTest, ASceneSourceWithAClipFilePlaysItOnAwakeAtItsVolume) {
    fs::create_directories(root / "scenes");
    std::ofstream(root / "assets/clip.json")
        << R"({"type": "AudioClip", "recipe": {"layers": [{"wave": "Saw", "duration": 0.01, "release": 0}]}})";
    std::ofstream(root / "scenes/radio.scene.json") << R"({"objects": [{"name": "Radio", "components": [
        {"type": "AudioSource", "clip": "assets/clip.json", "loop": true, "volume": 0.5}]}]})";
    Engine engine(Engine::Options{root, 1});
    auto output = std::make_unique<test::CaptureAudioOutput>();
    test::CaptureAudioOutput* capture = output.get();
    // The audio system goes in before the scene loads, because the source starts playing as it
    // awakes during the load.
    engine.AddSystem<AudioSystem>(std::move(output));
    ASSERT_TRUE(engine.scenes().LoadSceneNow("radio"));
    auto* source = engine.scenes().FindObject("/Radio")->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    // The clip is generated off the main thread; its voice sounds from the first mix after that.
    const auto& pcm = source->clip->data();
    engine.Frame();
    ASSERT_EQ(pcm.size(), 480u);
    ASSERT_EQ(capture->frames(), 800u);
    // 0.01 seconds is 480 frames, so the 800 captured hold one full pass and the first 320 frames
    // again, at half level.
    for (size_t i = 0; i < 800; ++i) ASSERT_FLOAT_EQ(capture->Left(i), pcm[i % 480] * 0.5f) << i;
}

TEST_F(ClipContentTest, AVoiceWhoseClipIsStillBeingGeneratedWaitsSilentlyAndThenPlaysFromItsStart) {
    fs::create_directories(root / "scenes");
    // Long enough that the first mix comes before the clip is ready.
    std::ofstream(root / "assets/long.json")
        << R"({"type": "AudioClip", "recipe": {"layers": [{"wave": "Saw", "duration": 30, "release": 0}]}})";
    std::ofstream(root / "scenes/radio.scene.json") << R"({"objects": [{"name": "Radio", "components": [
        {"type": "AudioSource", "clip": "assets/long.json"}]}]})";
    Engine engine(Engine::Options{root, 1});
    auto output = std::make_unique<test::CaptureAudioOutput>();
    test::CaptureAudioOutput* capture = output.get();
    engine.AddSystem<AudioSystem>(std::move(output));
    ASSERT_TRUE(engine.scenes().LoadSceneNow("radio"));
    auto* source = engine.scenes().FindObject("/Radio")->GetComponent<AudioSource>();
    // Generation runs alongside, so either answer is possible. It is read once, before the frame,
    // and both later checks follow that one answer.
    const bool readyAtFirstMix = source->clip->IsReady();
    engine.Frame();
    if (!readyAtFirstMix) {
        for (size_t i = 0; i < capture->frames(); ++i) ASSERT_EQ(capture->Left(i), 0.0f) << i;
    }
    const auto& pcm = source->clip->data();
    const size_t before = capture->frames();
    engine.Frame();
    ASSERT_GT(capture->frames(), before);
    EXPECT_FLOAT_EQ(capture->Left(before), readyAtFirstMix ? pcm[before] : pcm[0])
        << "it starts from its beginning";
}

}  // namespace
}  // namespace ff
