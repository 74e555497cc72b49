/*
 * Exercises audio sources through a whole engine: each frame mixes sound ahead, and a capturing
 * output takes 800 frames of it and keeps them. The first frame mixes 2400 frames and later ones
 * 800, so mixing stays ahead of capture. Tests that change something during play note the
 * mixed-frame count at that moment, run on until that point has been captured, and compare from
 * there. The last two tests try SDL output instead, under a driver chosen by environment variable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace ff {
namespace {

using test::CaptureAudioOutput;
using test::FlatClip;
using test::RampClip;
using test::RampSample;

// An engine with an audio system whose output keeps everything, and one object with a source.
class SourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto output = std::make_unique<CaptureAudioOutput>();
        // The raw pointer is taken before the move, as the system owns the output from then on.
        capture = output.get();
        audio = &engine.AddSystem<AudioSystem>(std::move(output));
        engine.scenes().RegisterScene("sound", [](Scene& scene) { scene.CreateObject("Speaker"); });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("sound"));
        speaker = engine.scenes().FindObject("/Speaker");
        ASSERT_NE(speaker, nullptr);
        source = &speaker->AddComponent<AudioSource>();
    }

    // Runs frames until at least `frames` output frames have been captured.
    void RunUntilCaptured(size_t frames) {
        while (capture->frames() < frames) engine.Frame();
    }
    // Where a sound started now begins in the captured output.
    size_t Now() const { return static_cast<size_t>(audio->mixedFrames()); }

    // Everything the pointers below refer to is held inside this engine, so they are good only as
    // long as it is, and each test gets a new set.
    Engine engine;
    AudioSystem* audio = nullptr;
    CaptureAudioOutput* capture = nullptr;
    SceneObject* speaker = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(SourceTest, OneShotLevelIsScaleTimesSourceVolumeTimesListenerVolume) {
    source->volume = 0.5f;
    AudioListener::volume = 0.8f;
    const size_t start = Now();
    source->PlayOneShot(RampClip(3000), 0.5f);
    RunUntilCaptured(start + 3100);
    // The three volumes give 0.5 * 0.5 * 0.8 = 0.2. Nothing was mixed between reading start and
    // the call, so clip frame 0 lands there.
    for (size_t i = 0; i < 3000; ++i) ASSERT_NEAR(capture->Left(start + i), RampSample(i) * 0.2f, 1e-6) << i;
    for (size_t i = 3000; i < 3100; ++i) ASSERT_EQ(capture->Left(start + i), 0.0f) << i;
}

TEST_F(SourceTest, PlayRunsTheClipToItsEndAndThenIsNoLongerPlaying) {
    source->clip = RampClip(2000);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    engine.Frame();  // mixes 2400 frames ahead: the whole clip
    // isPlaying follows the mixer, not what has been heard: all 2000 clip frames are mixed
    // although only 800 have been captured.
    EXPECT_FALSE(source->isPlaying());
    RunUntilCaptured(2400);
    for (size_t i = 0; i < 2000; ++i) ASSERT_FLOAT_EQ(capture->Left(i), RampSample(i)) << i;
}

TEST_F(SourceTest, LoopingMusicWrapsSeamlesslyAcrossFrames) {
    // Neither 800 nor 2400 is a multiple of 1237, so the eight wraps within 10000 frames fall
    // inside mixed stretches.
    source->clip = RampClip(1237);
    source->loop = true;
    source->Play();
    RunUntilCaptured(10000);
    for (size_t i = 0; i < 10000; ++i) ASSERT_FLOAT_EQ(capture->Right(i), RampSample(i % 1237)) << i;
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SourceTest, StopMidClipEndsTheClipAndItsOneShots) {
    source->clip = RampClip(48000);
    source->Play();
    source->PlayOneShot(FlatClip(48000, 0.1f));
    engine.Frame();
    source->Stop();
    // Stop acts on the next mix. The 2400 frames already mixed still come out, so frame 2399 holds
    // ramp plus one-shot, 0.5 + 0.1, and silence starts at 2400.
    const size_t stoppedAt = Now();
    RunUntilCaptured(stoppedAt + 1000);
    EXPECT_FLOAT_EQ(capture->Left(stoppedAt - 1), RampSample(stoppedAt - 1) + 0.1f);
    for (size_t i = stoppedAt; i < stoppedAt + 1000; ++i) ASSERT_EQ(capture->Left(i), 0.0f) << i;
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SourceTest, AMutedSourceContributesNothingWhileOthersPlay) {
    AudioSource& other = engine.scenes().FindObject("/Speaker")->AddComponent<AudioSource>();
    source->mute = true;
    source->clip = FlatClip(48000, 0.5f);
    source->Play();
    other.PlayOneShot(FlatClip(48000, 0.125f));
    RunUntilCaptured(3000);
    for (size_t i = 0; i < 3000; ++i) ASSERT_FLOAT_EQ(capture->Left(i), 0.125f) << i;
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SourceTest, ListenerVolumeZeroSilencesEverythingAndTheSliderBringsItBack) {
    source->clip = FlatClip(48000, 0.5f);
    source->Play();
    source->PlayOneShot(FlatClip(48000, 0.25f));
    AudioListener::volume = 0;
    RunUntilCaptured(3000);
    for (size_t i = 0; i < 3000; ++i) ASSERT_EQ(capture->Left(i), 0.0f) << i;
    AudioListener::volume = 0.5f;
    const size_t raised = Now();
    RunUntilCaptured(raised + 100);
    EXPECT_FLOAT_EQ(capture->Left(raised), 0.375f);
}

TEST_F(SourceTest, MusicVolumeChangesApplyToTheNextStretchMixed) {
    source->clip = FlatClip(96000, 0.5f);
    source->loop = true;
    source->Play();
    engine.Frame();
    source->volume = 0.2f;
    // Frames before this one were mixed at volume 1 and keep it; the first new one is 0.5 * 0.2 =
    // 0.1.
    const size_t changed = Now();
    RunUntilCaptured(changed + 10);
    EXPECT_FLOAT_EQ(capture->Left(changed - 1), 0.5f);
    EXPECT_FLOAT_EQ(capture->Left(changed), 0.1f);
}

TEST_F(SourceTest, SoundKeepsPlayingWhenGameTimeStops) {
    engine.clock().SetTimeScale(0);
    source->clip = FlatClip(48000, 0.5f);
    source->Play();
    for (int i = 0; i < 30; ++i) engine.Frame();
    // The first frame mixes 2400 and the other 29 mix 800 each: 25600 frames, about 0.533 seconds,
    // although game time stands still.
    EXPECT_NEAR(source->time(), (2400.0 + 29 * 800.0) / 48000.0, 1e-6);
}

TEST_F(SourceTest, ListenerPauseHoldsAllSoundUntilCleared) {
    source->clip = RampClip(48000);
    source->Play();
    engine.Frame();
    const float before = source->time();
    AudioListener::pause = true;
    // Mixing goes on during the pause but yields silence, so the captured output keeps growing
    // while the source's position stays at 2400 frames, 0.05 seconds.
    const size_t paused = Now();
    for (int i = 0; i < 10; ++i) engine.Frame();
    EXPECT_FLOAT_EQ(source->time(), before);
    EXPECT_EQ(capture->Left(paused + 10), 0.0f);
    AudioListener::pause = false;
    const size_t resumed = Now();
    RunUntilCaptured(resumed + 5);
    // Rounding turns the position in seconds back into a frame number; plain truncation could land
    // one frame low.
    EXPECT_FLOAT_EQ(capture->Left(resumed), RampSample(static_cast<size_t>(std::lround(before * 48000))));
}

TEST_F(SourceTest, PauseAndUnPauseResumeWherePlaybackWas) {
    source->clip = RampClip(48000);
    source->Play();
    engine.Frame();
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    const float at = source->time();
    engine.Frame();
    engine.Frame();
    EXPECT_FLOAT_EQ(source->time(), at);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    engine.Frame();
    EXPECT_GT(source->time(), at);
}

TEST_F(SourceTest, PlayAgainRestartsFromTheBeginning) {
    source->clip = RampClip(48000);
    source->Play();
    for (int i = 0; i < 5; ++i) engine.Frame();
    EXPECT_GT(source->time(), 0.1f);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    source->SetTime(0.5f);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
}

TEST_F(SourceTest, DeactivatingTheObjectStopsItsSoundAndPlayOnAwakeStartsItAgain) {
    source->clip = RampClip(48000);
    source->loop = true;
    speaker->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Play is never called here: activation alone starts the clip, because playOnAwake is on until
    // the test clears it.
    speaker->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    source->playOnAwake = false;
    speaker->SetActive(false);
    speaker->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SourceTest, AnInactiveSourcePlaysNothing) {
    speaker->SetActive(false);
    source->clip = RampClip(4800);
    source->Play();
    source->PlayOneShot(RampClip(4800));
    RunUntilCaptured(3000);
    EXPECT_EQ(audio->mixer().activeVoices(), 0);
    for (size_t i = 0; i < 3000; ++i) ASSERT_EQ(capture->Left(i), 0.0f);
}

TEST_F(SourceTest, ADestroyedSourceLeavesTheMixerAndItsNumberIsReused) {
    source->clip = RampClip(48000);
    source->loop = true;
    source->Play();
    engine.Frame();
    Destroy(*source);
    engine.Frame();
    EXPECT_EQ(audio->mixer().activeVoices(), 0);
    AudioSource& next = speaker->AddComponent<AudioSource>();
    next.volume = 0.5f;
    next.PlayOneShot(FlatClip(4800, 0.5f));
    const size_t start = Now();
    RunUntilCaptured(start + 10);
    // The new source's own volume must apply to the reused number: 0.5 * 0.5 = 0.25, where the old
    // source's volume of 1 would give 0.5.
    EXPECT_FLOAT_EQ(capture->Left(start), 0.25f);
}

TEST_F(SourceTest, AOneShotWithoutAClipWritesALogLine) {
    BufferSink log;
    source->PlayOneShot(nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("/Speaker"), std::string::npos) << log.Lines()[0];
}

TEST_F(SourceTest, TheNullOutputTakesSoundAtTheFrameRate) {
    for (int i = 0; i < 60; ++i) engine.Frame();
    EXPECT_EQ(capture->frames(), 48000u);
    // Mixing refills the lead before the output takes its 800, so after each frame it is ahead by
    // the lead less 800.
    EXPECT_EQ(audio->mixedFrames(), 48000u + AudioSystem::kLeadFrames - 800u);
}

TEST(AudioSystemWithoutDevice, FallsBackToTheNullOutputWithOneLogLine) {
    // An audio driver that does not exist stands for a machine without sound.
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    BufferSink log;
    // The variable matters only while the device is being opened, and it is cleared before the
    // first assertion, which could leave the test early.
    auto output = AudioSystem::OpenDevice();
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->name(), "null");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("no audio device"), std::string::npos) << log.Lines()[0];
}

TEST(SdlAudioOutputOnTheDummyDriver, TheDeviceThreadDrainsTheRing) {
    // SDL's dummy driver plays to nowhere at the device's pace, on a thread of its own.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Result<std::unique_ptr<SdlAudioOutput>> opened = SdlAudioOutput::Open();
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(opened) << opened.error();
    std::unique_ptr<SdlAudioOutput> output = std::move(opened).value();
    ASSERT_NE(output, nullptr);
    // Locals are destroyed in reverse order, so this ring would go before the output declared
    // above it, with the device thread still reading from it; hence the explicit reset at the end.
    AudioRing ring(4096);
    const std::vector<float> frames(2 * 4096, 0.25f);
    ASSERT_EQ(ring.Write(frames.data(), 4096), 4096u);
    output->Attach(ring);
    // Waits at most 200 * 10 ms = 2 seconds, ample for 4096 frames at the device's pace, and
    // leaves as soon as the ring is empty.
    for (int wait = 0; wait < 200 && ring.Available() > 0; ++wait) SDL_Delay(10);
    EXPECT_EQ(ring.Available(), 0u);
    output.reset();  // closes the device before the ring goes
}

}  // namespace
}  // namespace ff
