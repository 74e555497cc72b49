/*
 * Checks the mixer's sample output and the ring buffer that carries frames between threads. The
 * mixer tests start voices on generated clips, ask for a number of frames through the fixture and
 * compare them with values computed from the clip, while ids, positions and voice counts show what
 * the mixer holds afterwards. Playback moves only when frames are mixed, so no device or clock is
 * involved. The ring tests cover wrap-around on one thread and then a concurrent writer and
 * reader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <thread>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioRing.h"
#include "platform/audio/AudioTestSupport.h"

namespace ff {
namespace {

using test::FlatClip;
using test::RampClip;
using test::RampSample;

// A mixer and a buffer for a few hundred frames of its output.
class MixerTest : public ::testing::Test {
protected:
    // Mixes `frames` frames and returns them (stereo, interleaved).
    std::vector<float> Mix(size_t frames) {
        // The buffer starts at -99, far outside the output range, so a sample the mixer leaves
        // unwritten, or adds to instead of overwriting, fails the comparison.
        std::vector<float> out(frames * 2, -99.0f);
        mixer.Mix(out.data(), frames);
        return out;
    }

    AudioMixer mixer;
};

struct VolumeCase {
    float clipLevel;
    float volumeScale;
    float sourceVolume;
    float listenerVolume;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VolumeCase; failures then show the four levels instead of raw bytes.
void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << "clip " << c.clipLevel << ", scale " << c.volumeScale << ", source " << c.sourceVolume
        << ", listener " << c.listenerVolume;
}

class MixerVolumeTest : public MixerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(MixerVolumeTest, VolumesMultiply) {
    const VolumeCase c = GetParam();
    mixer.ReserveOwners(1);
    // An owner's settings are volume, pitch and paused, in that order, and the owner number is
    // reserved first. Pitch 1 keeps the clip at its own rate.
    mixer.SetOwner(0, {c.sourceVolume, 1, false});
    mixer.SetMasterVolume(c.listenerVolume);
    mixer.Start(FlatClip(100, c.clipLevel), 0, c.volumeScale, false);
    const auto out = Mix(50);
    // No case goes above 0.5 in size, well under the 0.8 where the limiter starts to bend, so the
    // plain product holds. The fifth gives 0.8 * 0.5 * 0.5 * 0.8 = 0.16.
    const float expected = c.clipLevel * c.volumeScale * c.sourceVolume * c.listenerVolume;
    for (size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], expected) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Levels, MixerVolumeTest,
                         ::testing::Values(VolumeCase{0.5f, 1, 1, 1}, VolumeCase{0.5f, 0.5f, 1, 1},
                                           VolumeCase{0.5f, 1, 0.5f, 1}, VolumeCase{0.5f, 1, 1, 0.25f},
                                           VolumeCase{0.8f, 0.5f, 0.5f, 0.8f},
                                           VolumeCase{-0.6f, 0.9f, 0.7f, 0.6f}, VolumeCase{0.5f, 1, 0, 1},
                                           VolumeCase{0.5f, 1, 1, 0}));

TEST_F(MixerTest, AMonoClipPlaysOnBothChannelsSampleForSample) {
    mixer.Start(RampClip(300), AudioMixer::kNoOwner, 1, false);
    const auto out = Mix(300);
    for (size_t i = 0; i < 300; ++i) {
        ASSERT_FLOAT_EQ(out[i * 2], RampSample(i)) << i;
        ASSERT_FLOAT_EQ(out[i * 2 + 1], RampSample(i)) << i;
    }
}

TEST_F(MixerTest, AStereoClipKeepsItsChannelsApart) {
    // Two frames of left and right pairs; the third frame asked for lies past the end and must be
    // zero in both channels.
    mixer.Start(AudioClip::Create("lr", {0.1f, -0.2f, 0.3f, -0.4f}, 2), AudioMixer::kNoOwner, 1, false);
    const auto out = Mix(3);
    EXPECT_EQ(out, (std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f, 0, 0}));
}

TEST_F(MixerTest, AOneShotPlaysToItsEndThenFreesItsVoice) {
    const VoiceId id = mixer.Start(RampClip(120), AudioMixer::kNoOwner, 1, false);
    const auto first = Mix(100);
    EXPECT_TRUE(mixer.IsPlaying(id));
    EXPECT_NEAR(mixer.Position(id), 100.0 / AudioMixer::kSampleRate, 1e-9);
    const auto second = Mix(100);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.activeVoices(), 0);
    // The first mix used frames 0 to 99, so the second opens with the remaining 20 and leaves 80
    // frames of silence.
    for (size_t i = 0; i < 20; ++i) ASSERT_FLOAT_EQ(second[i * 2], RampSample(100 + i)) << i;
    for (size_t i = 20; i < 100; ++i) ASSERT_EQ(second[i * 2], 0.0f) << i;
}

TEST_F(MixerTest, ALoopWrapsWithoutAGapOrARepeatedFrame) {
    const VoiceId id = mixer.Start(RampClip(37), AudioMixer::kNoOwner, 1, true);
    // Mixed in pieces that do not line up with the clip's length.
    std::vector<float> all;
    // The pieces add up to 171 frames, four full passes of 37 and 23 more, so the last position is
    // 23. Since 37 is no multiple of the ramp's period of 10, each wrap shows as a jump from 0.35
    // to 0.05.
    for (size_t piece : {50, 13, 101, 7}) {
        const auto out = Mix(piece);
        all.insert(all.end(), out.begin(), out.end());
    }
    for (size_t i = 0; i < all.size() / 2; ++i) ASSERT_FLOAT_EQ(all[i * 2], RampSample(i % 37)) << i;
    EXPECT_TRUE(mixer.IsPlaying(id));
    EXPECT_NEAR(mixer.Position(id) * AudioMixer::kSampleRate, 171 % 37, 1e-6);
}

TEST_F(MixerTest, StoppingMidClipSilencesTheRest) {
    const VoiceId id = mixer.Start(RampClip(1000), AudioMixer::kNoOwner, 1, false);
    Mix(100);
    mixer.Stop(id);
    const auto out = Mix(100);
    for (float s : out) ASSERT_EQ(s, 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST_F(MixerTest, AStaleVoiceIdDoesNotReachTheVoiceThatReusedItsSlot) {
    const VoiceId old = mixer.Start(RampClip(10), AudioMixer::kNoOwner, 1, false);
    Mix(20);
    const VoiceId fresh = mixer.Start(FlatClip(100, 0.25f), AudioMixer::kNoOwner, 1, false);
    // The test means something only when the slot is reused. With equal indexes, another part of
    // the id has to differ, or stopping the old id would end the new voice.
    ASSERT_EQ(old.index, fresh.index);
    mixer.Stop(old);
    EXPECT_TRUE(mixer.IsPlaying(fresh));
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.25f);
}

TEST_F(MixerTest, AMutedOwnerIsSilentButKeepsTime) {
    mixer.ReserveOwners(1);
    mixer.SetOwner(0, {0, 1, false});
    const VoiceId id = mixer.Start(RampClip(200), 0, 1, false);
    for (float s : Mix(50)) ASSERT_EQ(s, 0.0f);
    mixer.SetOwner(0, {1, 1, false});
    EXPECT_FLOAT_EQ(Mix(1)[0], RampSample(50));
    EXPECT_TRUE(mixer.IsPlaying(id));
}

TEST_F(MixerTest, APausedOwnerHoldsItsPlaceAndOthersPlayOn) {
    mixer.ReserveOwners(2);
    // The pause is set before the voice starts, so not even its first frame may be used; after
    // release the output is 0.05 + 0.1 = 0.15.
    mixer.SetOwner(0, {1, 1, true});
    const VoiceId held = mixer.Start(RampClip(200), 0, 1, false);
    mixer.Start(FlatClip(200, 0.1f), 1, 1, false);
    const auto out = Mix(30);
    for (size_t i = 0; i < 30; ++i) ASSERT_FLOAT_EQ(out[i * 2], 0.1f);
    EXPECT_EQ(mixer.Position(held), 0.0);
    mixer.SetOwner(0, {1, 1, false});
    EXPECT_FLOAT_EQ(Mix(1)[0], RampSample(0) + 0.1f);
}

TEST_F(MixerTest, TheGlobalPauseHoldsEveryVoice) {
    const VoiceId id = mixer.Start(RampClip(200), AudioMixer::kNoOwner, 1, false);
    mixer.SetPaused(true);
    for (float s : Mix(40)) ASSERT_EQ(s, 0.0f);
    mixer.SetPaused(false);
    EXPECT_FLOAT_EQ(Mix(1)[0], RampSample(0));
    EXPECT_TRUE(mixer.IsPlaying(id));
}

struct PitchCase {
    int channels;
    float pitch;
    bool loop;
};

void PrintTo(const PitchCase& c, std::ostream* os) {
    *os << c.channels << " channels, pitch " << c.pitch << (c.loop ? ", looping" : "");
}

class MixerPitchTest : public MixerTest, public ::testing::WithParamInterface<PitchCase> {};

// A clip rising in a straight line (left) and falling (right) shows any misread frame: the
// interpolated value at a fractional position lies on the same line.
TEST_P(MixerPitchTest, PitchReadsTheClipFasterOrSlowerOnTheLineBetweenFrames) {
    const PitchCase c = GetParam();
    constexpr size_t kFrames = 40;
    std::vector<float> pcm;
    for (size_t i = 0; i < kFrames; ++i) {
        pcm.push_back(static_cast<float>(i) / 100.0f);
        if (c.channels == 2)
            pcm.push_back(-static_cast<float>(i) / 100.0f);
    }
    mixer.ReserveOwners(1);
    mixer.SetOwner(0, {1, c.pitch, false});
    const VoiceId id = mixer.Start(AudioClip::Create("line", pcm, c.channels), 0, 1, c.loop);
    // The comparison stops short of the last frame because beyond it the line has no next point to
    // interpolate towards. At pitch 1.5 this is 39 / 1.5 = 26 frames, the last of them at position
    // 37.5.
    const size_t inClip = static_cast<size_t>((kFrames - 1) / c.pitch);  // frames before the last one
    // Five more output frames carry the reading past frame 40 at every pitch listed, even 0.5,
    // where 83 * 0.5 = 41.5, so a one-shot has ended and a loop has wrapped.
    const auto out = Mix(inClip + 5);
    for (size_t i = 0; i < inClip; ++i) {
        const float expected = static_cast<float>(i) * c.pitch / 100.0f;
        ASSERT_NEAR(out[i * 2], expected, 1e-5) << i;
        ASSERT_NEAR(out[i * 2 + 1], c.channels == 2 ? -expected : expected, 1e-5) << i;
    }
    EXPECT_EQ(mixer.IsPlaying(id), c.loop);
    if (c.loop) {  // past the end the reading starts again from the first frame
        // The wrap is over all 40 frames and not 39: at pitch 0.75, 57 output frames reach 42.75,
        // which wraps to 2.75.
        const double wrapped = std::fmod(static_cast<double>(inClip + 5) * c.pitch, kFrames);
        EXPECT_NEAR(mixer.Position(id) * AudioMixer::kSampleRate, wrapped, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, MixerPitchTest,
                         ::testing::Values(PitchCase{1, 2.0f, false}, PitchCase{1, 0.5f, false},
                                           PitchCase{2, 1.5f, false}, PitchCase{2, 0.75f, true},
                                           PitchCase{1, 1.25f, true}, PitchCase{2, 3.0f, false}));

TEST_F(MixerTest, LoudSumsAreLimitedSmoothlyBelowFullScale) {
    for (int i = 0; i < 3; ++i) mixer.Start(FlatClip(10, 0.6f), AudioMixer::kNoOwner, 1, false);
    // Three voices sum to 1.8. Above 0.8 the excess is squeezed into the last 0.2, giving 0.8 +
    // 0.2 * tanh(5), about 0.99998.
    const float expected = 0.8f + 0.2f * std::tanh((1.8f - 0.8f) / 0.2f);
    const auto out = Mix(5);
    for (float s : out) ASSERT_NEAR(s, expected, 1e-6);
    EXPECT_LT(out[0], 1.0f);
}

TEST(SoftClip, PassesQuietLevelsAndBendsLoudOnesMonotonically) {
    for (float x : {0.0f, 0.1f, -0.5f, 0.8f, -0.8f}) EXPECT_EQ(AudioMixer::SoftClip(x), x);
    struct Case {
        float in, out;
    };
    for (Case c : {Case{1.0f, 0.8f + 0.2f * std::tanh(1.0f)}, Case{-1.2f, -(0.8f + 0.2f * std::tanh(2.0f))},
                   Case{10.0f, 1.0f}})
        EXPECT_NEAR(AudioMixer::SoftClip(c.in), c.out, 1e-6) << c.in;
    float last = 0;
    for (float x = 0; x < 4; x += 0.01f) {
        const float y = AudioMixer::SoftClip(x);
        // Equality is allowed because tanh rounds to 1 in float for large inputs, where the curve
        // goes flat.
        ASSERT_GE(y, last) << x;
        ASSERT_LE(y, 1.0f) << x;
        last = y;
    }
}

TEST_F(MixerTest, WhenEveryVoiceIsBusyTheOldestOneShotGivesWayAndLoopsStay) {
    // The loop is the oldest voice of all, so choosing by age alone would end it.
    const VoiceId music = mixer.Start(FlatClip(1000, 0.001f), AudioMixer::kNoOwner, 1, true);
    std::vector<VoiceId> shots;
    // Counting from 1 leaves one voice for the music, so every voice is taken before the extra one
    // starts.
    for (int i = 1; i < AudioMixer::kMaxVoices; ++i)
        shots.push_back(mixer.Start(FlatClip(1000, 0.001f), AudioMixer::kNoOwner, 1, false));
    const VoiceId extra = mixer.Start(FlatClip(1000, 0.001f), AudioMixer::kNoOwner, 1, false);
    EXPECT_TRUE(extra.valid());
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_FALSE(mixer.IsPlaying(shots.front()));
    EXPECT_TRUE(mixer.IsPlaying(shots.back()));
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::kMaxVoices);
}

TEST_F(MixerTest, StoppingAnOwnerEndsOnlyItsVoices) {
    mixer.ReserveOwners(2);
    const VoiceId a = mixer.Start(FlatClip(100, 0.1f), 0, 1, false);
    const VoiceId b = mixer.Start(FlatClip(100, 0.1f), 0, 1, true);
    const VoiceId c = mixer.Start(FlatClip(100, 0.1f), 1, 1, false);
    mixer.StopOwner(0);
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_FALSE(mixer.IsPlaying(b));
    EXPECT_TRUE(mixer.IsPlaying(c));
}

TEST_F(MixerTest, AnEmptyOrMissingClipStartsNothing) {
    EXPECT_FALSE(mixer.Start(nullptr, AudioMixer::kNoOwner, 1, false).valid());
    EXPECT_FALSE(mixer.Start(AudioClip::Create("empty", {}, 1), AudioMixer::kNoOwner, 1, false).valid());
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(AudioRing, WrapsAroundAndNeverOverfills) {
    AudioRing ring(6);  // rounds up to 8 frames
    ASSERT_EQ(ring.capacity(), 8u);
    std::vector<float> in(2 * 20);
    for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<float>(i);
    EXPECT_EQ(ring.Write(in.data(), 5), 5u);
    std::vector<float> out(2 * 20);
    EXPECT_EQ(ring.Read(out.data(), 3), 3u);
    // Counts are in frames but pointers move by samples: in + 10 is frame 5, just after the five
    // already written. Only six of the ten frames fit, and Write reports that.
    EXPECT_EQ(ring.Write(in.data() + 10, 10), 6u);  // 2 left + 6 = full
    EXPECT_EQ(ring.Free(), 0u);
    EXPECT_EQ(ring.Read(out.data(), 20), 8u);
    const std::vector<float> expected{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 16), expected);
    EXPECT_EQ(ring.Available(), 0u);
}

// The main loop writes while the device's thread reads, as in play: every frame arrives once, in
// order, however the two interleave (the ThreadSanitizer build checks the handover).
TEST(AudioRing, AWriterAndAReaderOnTwoThreadsPassEveryFrameInOrder) {
    constexpr size_t kFrames = 50000;
    AudioRing ring(256);
    std::vector<float> received;
    received.reserve(kFrames * AudioRing::kChannels);
    // Only the reader thread touches received until the join, which is what lets the main thread
    // read it afterwards without a lock.
    std::thread reader([&] {
        float chunk[2 * 64];
        while (received.size() < kFrames * AudioRing::kChannels) {
            const size_t got = ring.Read(chunk, 64);
            received.insert(received.end(), chunk, chunk + got * AudioRing::kChannels);
            if (got == 0)
                std::this_thread::yield();
        }
    });
    float frame[2 * 48];
    for (size_t next = 0; next < kFrames;) {
        const size_t count = std::min<size_t>(48, kFrames - next);
        // Each frame carries its own number in both channels; float holds whole numbers exactly
        // far beyond 50000.
        for (size_t i = 0; i < count; ++i) frame[2 * i] = frame[2 * i + 1] = static_cast<float>(next + i);
        const size_t put = ring.Write(frame, count);
        // Write may take fewer frames than offered. Advancing by what it took makes the next pass
        // rebuild the rest, so nothing is skipped or sent twice.
        next += put;
        if (put == 0)
            std::this_thread::yield();
    }
    reader.join();
    ASSERT_EQ(received.size(), kFrames * AudioRing::kChannels);
    for (size_t i = 0; i < kFrames; ++i) {
        ASSERT_EQ(received[2 * i], static_cast<float>(i)) << "frame " << i;
        ASSERT_EQ(received[2 * i + 1], static_cast<float>(i)) << "frame " << i;
    }
}

}  // namespace
}  // namespace ff
