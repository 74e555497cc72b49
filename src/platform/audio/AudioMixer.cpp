/*
 * Plays up to a fixed number of voices and sums them into a stereo buffer. Start fills a slot and
 * returns an id that Find later checks, so calls with the id of an ended or replaced voice do
 * nothing. Mix clears the buffer, has MixVoice split each voice into runs that AddRun adds, then
 * limits the sum. Owner state is looked up on each Mix, so a change reaches voices already
 * playing.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace ff {

namespace {

// Adds `count` interpolated frames of a clip with `Channels` channels, starting at the 32.32
// fixed-point `position`, to stereo `out`; every frame read has a next frame. Returns the
// position after them.
template <int Channels>
std::uint64_t Interpolate(const float* __restrict pcm, float* __restrict out, std::uint64_t position,
                          std::uint64_t step, size_t count, float gain) {
    for (size_t i = 0; i < count; ++i, position += step) {
        // The upper 32 bits are the frame and the lower 32 the fraction: position 2.5 reads frame
        // 2 with `frac` 0.5, halfway to frame 3.
        const auto at = static_cast<size_t>(position >> 32) * Channels;
        const float frac = static_cast<float>(static_cast<std::uint32_t>(position)) * (1.0f / 4294967296.0f);
        const float left = pcm[at] + (pcm[at + Channels] - pcm[at]) * frac;
        const float right = Channels == 2 ? pcm[at + 1] + (pcm[at + 3] - pcm[at + 1]) * frac : left;
        out[i * 2] += left * gain;
        out[i * 2 + 1] += right * gain;
    }
    return position;
}

}  // namespace

AudioMixer::AudioMixer() {
    // This sets capacity only. The list stays empty, and SetOwner ignores a number until
    // ReserveOwners has covered it.
    _owners.reserve(64);
}

float AudioMixer::SoftClip(float x) {
    const float size = std::fabs(x);
    if (size <= kClipKnee)
        return x;
    // The bend starts with slope 1, so it joins the straight part without a corner. An input of
    // 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95.
    const float room = 1.0f - kClipKnee;
    return std::copysign(kClipKnee + room * std::tanh((size - kClipKnee) / room), x);
}

int AudioMixer::FreeSlot() const {
    int oldest = -1;
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& v = _voices[static_cast<size_t>(i)];
        if (!v.clip)
            return i;
        // Looping voices are never given up; if all slots loop, the result is -1.
        if (!v.loop && (oldest < 0 || v.order < _voices[static_cast<size_t>(oldest)].order))
            oldest = i;
    }
    return oldest;
}

VoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, int owner, float volumeScale, bool loop,
                          double startSeconds) {
    // A clip still being generated starts when it is ready; nothing waits for it here.
    if (!clip || (clip->IsReady() && clip->samples() == 0))
        return {};
    const int slot = FreeSlot();
    if (slot < 0)
        return {};
    Voice& v = _voices[static_cast<size_t>(slot)];
    v.clip = std::move(clip);
    v.position = std::max(0.0, startSeconds * kSampleRate);
    // Only a finished clip is clamped to its last frame, because samples() would wait for one
    // still being generated.
    if (v.clip->IsReady())
        v.position = std::min(v.position, static_cast<double>(v.clip->samples() - 1));
    v.scale = volumeScale;
    v.owner = owner;
    v.loop = loop;
    v.order = ++_started;
    // Reusing a slot makes ids from its earlier voice stale, including that of a one-shot just
    // replaced.
    ++v.generation;
    return {static_cast<std::uint32_t>(slot), v.generation};
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (!id.valid() || id.index >= kMaxVoices)
        return nullptr;
    Voice& v = _voices[id.index];
    // An empty `clip` marks a free slot; the generation tells the current voice from earlier ones
    // in the same slot.
    return v.clip && v.generation == id.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

void AudioMixer::Stop(VoiceId voice) {
    if (Voice* v = Find(voice))
        v->clip.reset();
}

void AudioMixer::StopOwner(int owner) {
    for (Voice& v : _voices)
        if (v.clip && v.owner == owner)
            v.clip.reset();
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

double AudioMixer::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position / kSampleRate : 0.0;
}

void AudioMixer::Seek(VoiceId voice, double seconds) {
    if (Voice* v = Find(voice))
        v->position = std::clamp(seconds * kSampleRate, 0.0, static_cast<double>(v->clip->samples() - 1));
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice))
        v->loop = loop;
}

void AudioMixer::ReserveOwners(int count) {
    // The list only grows, so a smaller count keeps the states already set.
    if (count > static_cast<int>(_owners.size()))
        _owners.resize(static_cast<size_t>(count));
}

void AudioMixer::SetOwner(int owner, OwnerState state) {
    if (owner >= 0 && owner < static_cast<int>(_owners.size()))
        _owners[static_cast<size_t>(owner)] = state;
}

const AudioMixer::OwnerState& AudioMixer::OwnerOf(const Voice& voice) const {
    if (voice.owner >= 0 && voice.owner < static_cast<int>(_owners.size()))
        return _owners[static_cast<size_t>(voice.owner)];
    return _unowned;
}

int AudioMixer::activeVoices() const {
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.clip != nullptr; }));
}

void AudioMixer::Mix(float* out, size_t frames) {
    // Clearing comes before the pause test, so a paused mixer puts out silence while its voices
    // keep their positions.
    std::fill(out, out + frames * kChannels, 0.0f);
    if (_paused)
        return;
    for (Voice& v : _voices)
        if (v.clip && !OwnerOf(v).paused)
            MixVoice(v, out, frames);
    // The limiter works on the finished sum; bending each voice alone would not hold down their
    // total.
    for (size_t i = 0; i < frames * kChannels; ++i) out[i] = SoftClip(out[i]);
}

// Reads the clip at a fractional position (linear interpolation), so pitch can be any rate; at
// pitch 1 the position stays whole and the samples pass exactly. Works in runs that end at the
// clip's end, so the per-sample loop has no end test.
void AudioMixer::MixVoice(Voice& v, float* out, size_t frames) {
    // The position does not move while the clip is being generated, so the voice later begins
    // where Start placed it.
    if (!v.clip->IsReady())
        return;
    const OwnerState& owner = OwnerOf(v);
    const float gain = v.scale * owner.gain * _master;
    // A negative pitch counts as 0, which holds the voice in place without ending it.
    const double rate = std::max(0.0f, owner.pitch);
    const size_t length = v.clip->samples();
    const double end = static_cast<double>(length);
    size_t done = 0;
    while (done < frames) {
        if (rate == 0)
            return;
        // The run covers the steps that begin before the clip's end. With 10 frames left at rate
        // 1.5, ceil(6.67) gives 7 steps. The minimum of 1 makes sure the loop advances.
        const auto run =
            std::min(frames - done, static_cast<size_t>(std::max(1.0, std::ceil((end - v.position) / rate))));
        // A silent voice skips the sums but still moves on below, so it is in the right place when
        // its volume returns.
        if (gain != 0.0f)
            AddRun(v, rate, gain, out + done * kChannels, run);
        v.position += rate * static_cast<double>(run);
        done += run;
        // The small tolerance lets a position that rounding left just short of the end count as
        // finished.
        if (v.position >= end - 1e-9) {
            if (!v.loop) {
                v.clip.reset();
                return;
            }
            // Carrying the overshoot keeps a loop in time: ending at 100.5 in a 100-frame clip
            // resumes at 0.5. fmod covers steps longer than the clip: from 0 at rate 10, a 4-frame
            // clip resumes at 2.
            v.position = std::fmod(std::max(v.position - end, 0.0), end);
        }
    }
}

void AudioMixer::AddRun(const Voice& v, double rate, float gain, float* out, size_t run) const {
    const AudioClip& clip = *v.clip;
    const float* pcm = clip.data().data();
    const size_t length = clip.samples();
    const bool stereo = clip.channels() == 2;
    const auto first = static_cast<size_t>(v.position);
    // At rate 1 on a whole frame nothing needs blending. The run ends at the clip's end, so these
    // loops stay within the samples.
    if (rate == 1.0 && static_cast<double>(first) == v.position) {
        if (stereo) {
            for (size_t i = 0; i < run * 2; ++i) out[i] += pcm[first * 2 + i] * gain;
        } else {
            for (size_t i = 0; i < run; ++i) {
                const float s = pcm[first + i] * gain;
                out[i * 2] += s;
                out[i * 2 + 1] += s;
            }
        }
        return;
    }
    // 32.32 fixed point: cheaper per sample than converting a double position.
    constexpr double kOne = 4294967296.0;
    const auto step = static_cast<std::uint64_t>(std::llround(rate * kOne));
    auto position = static_cast<std::uint64_t>(v.position * kOne);
    // While the position is before the clip's last frame, the next frame needs no wrap test.
    const std::uint64_t lastFrame = static_cast<std::uint64_t>(length - 1) << 32;
    // Counts the steps that begin before the last frame, rounded up. With 4 frames, position 0.5
    // and rate 1, the steps at 0.5, 1.5 and 2.5 are plain; 3.5 is left to the loop below.
    const size_t plain = position >= lastFrame
                             ? 0
                             : std::min(run, static_cast<size_t>((lastFrame - position + step - 1) / step));
    if (stereo)
        position = Interpolate<2>(pcm, out, position, step, plain, gain);
    else
        position = Interpolate<1>(pcm, out, position, step, plain, gain);
    for (size_t i = plain; i < run; ++i, position += step) {
        const size_t at = std::min(static_cast<size_t>(position >> 32), length - 1);
        const float frac = static_cast<float>(static_cast<std::uint32_t>(position)) * (1.0f / 4294967296.0f);
        // Past the last frame a loop blends into frame 0, which avoids a jump at the seam; a
        // one-shot blends the last frame with itself and so holds it.
        const size_t next = at + 1 < length ? at + 1 : (v.loop ? 0 : at);
        for (int c = 0; c < kChannels; ++c) {
            const size_t ch = stereo ? static_cast<size_t>(c) : 0;
            const size_t width = stereo ? 2 : 1;
            const float a = pcm[at * width + ch];
            out[i * 2 + static_cast<size_t>(c)] += (a + (pcm[next * width + ch] - a) * frac) * gain;
        }
    }
}

}  // namespace ff
