#pragma once
// Test support for sound: the mixer output of the engines a test makes (put back afterwards), clips of
// a steady level that show in a mix as exact values, and a reader of the WAV files the clock output writes.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"

namespace audiotest {

class ScopedAudioOutput {
public:
    explicit ScopedAudioOutput(engine::AudioSettings settings) : _previous(engine::AudioMixer::Configured()) {
        engine::AudioMixer::Configure(std::move(settings));
    }
    explicit ScopedAudioOutput(engine::AudioSettings::Output output) : ScopedAudioOutput(engine::AudioSettings{output, {}}) {}
    ~ScopedAudioOutput() { engine::AudioMixer::Configure(_previous); }
    ScopedAudioOutput(const ScopedAudioOutput&) = delete;
    ScopedAudioOutput& operator=(const ScopedAudioOutput&) = delete;

private:
    engine::AudioSettings _previous;
};

// `frames` frames of `channels` channels all at `level`.
inline std::unique_ptr<engine::AudioClip> Level(float level, std::int64_t frames, int channels = 2,
                                                int frequency = engine::AudioMixer::kFrequency, std::string name = "level") {
    return engine::AudioClip::FromSamples(std::vector<float>(static_cast<std::size_t>(frames * channels), level), channels,
                                          frequency, std::move(name));
}

// Mixes `frames` frames on the calling thread (a Manual output).
inline std::vector<float> Mix(engine::AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * engine::AudioMixer::kChannels);
    mixer.Render(out.data(), frames);
    return out;
}

struct Wav {
    int channels = 0;
    int frequency = 0;
    int format = 0;
    std::vector<float> samples;  // interleaved
    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
    float At(std::size_t frame, int channel = 0) const { return samples[frame * channels + channel]; }
};

// A 32-bit float WAV file with a 16-byte format chunk and its data chunk after it.
inline Wav ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("no file " + path);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto u32 = [&](std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    auto u16 = [&](std::size_t at) {
        std::uint16_t v;
        std::memcpy(&v, bytes.data() + at, 2);
        return v;
    };
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 36, "data", 4) != 0)
        throw std::runtime_error("not the mixer's WAV file: " + path);
    Wav wav;
    wav.format = u16(20);
    wav.channels = u16(22);
    wav.frequency = static_cast<int>(u32(24));
    const std::uint32_t size = u32(40);
    if (size > bytes.size() - 44) throw std::runtime_error("a cut WAV file: " + path);
    wav.samples.resize(size / 4);
    std::memcpy(wav.samples.data(), bytes.data() + 44, wav.samples.size() * 4);
    return wav;
}

// The first frame at or after `from` whose first channel is within 1e-5 of `level`, or -1.
inline std::int64_t FirstFrameAt(const Wav& wav, float level, std::size_t from = 0) {
    for (std::size_t f = from; f < wav.frames(); ++f)
        if (wav.At(f) > level - 1e-5f && wav.At(f) < level + 1e-5f) return static_cast<std::int64_t>(f);
    return -1;
}

// How many frames from `from` on have their first channel within 1e-5 of `level`.
inline std::int64_t FramesAt(const Wav& wav, float level, std::size_t from = 0) {
    std::int64_t n = 0;
    for (std::size_t f = from; f < wav.frames(); ++f)
        if (wav.At(f) > level - 1e-5f && wav.At(f) < level + 1e-5f) ++n;
    return n;
}

}  // namespace audiotest
