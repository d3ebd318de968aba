#include "sdk/voice/Microphone.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace voice {

namespace {

// Function-local, so that a provider set from another file's static initialiser is not lost.
struct ProviderSlot {
    std::mutex mutex;
    Microphone::Provider provider;
};
ProviderSlot& Slot() {
    static ProviderSlot slot;
    return slot;
}

// The file's samples, mixed to one channel and resampled (linearly) to kFrequency, at most `count`.
std::vector<float> ReadWav(const std::string& path, std::size_t count) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return {};
    std::vector<float> mono;
    if (info.channels >= 1 && info.channels <= 8 && info.samplerate >= 8000 && info.samplerate <= 192000) {
        const double step = static_cast<double>(info.samplerate) / Microphone::kFrequency;
        const auto wanted = static_cast<std::size_t>(std::ceil(static_cast<double>(count) * step)) + 2;
        std::vector<float> frame(static_cast<std::size_t>(info.channels));
        std::vector<float> source;
        while (source.size() < wanted && sf_readf_float(file, frame.data(), 1) == 1) {
            float sum = 0;
            for (float s : frame) sum += s;
            source.push_back(sum / static_cast<float>(info.channels));
        }
        for (std::size_t i = 0; i < count; ++i) {
            const double at = static_cast<double>(i) * step;
            const auto k = static_cast<std::size_t>(at);
            if (k + 1 >= source.size()) break;
            const double t = at - static_cast<double>(k);
            mono.push_back(static_cast<float>(source[k] * (1 - t) + source[k + 1] * t));
        }
    }
    sf_close(file);
    return mono;
}

}  // namespace

void Microphone::SetProvider(Provider value) {
    std::lock_guard lock(Slot().mutex);
    Slot().provider = std::move(value);
}

MicrophoneDevice Microphone::Current() {
    Provider copy;
    {
        std::lock_guard lock(Slot().mutex);
        copy = Slot().provider;
    }
    return copy ? copy() : MicrophoneDevice{};
}

std::vector<float> Microphone::GeneratedVoice(std::size_t count) {
    // A voice at about 140 Hz with a few harmonics shaped like an "a" vowel, in four syllables a second
    // with a pause between phrases, so that the encoder sees speech and silence.
    std::vector<float> samples(count);
    const double rate = kFrequency;
    const double harmonics[] = {1.0, 0.6, 0.8, 0.5, 0.3, 0.2, 0.12, 0.08};
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double pitch = 140.0 * (1.0 + 0.05 * std::sin(2 * std::numbers::pi * 0.7 * t));
        double s = 0;
        for (std::size_t h = 0; h < std::size(harmonics); ++h)
            s += harmonics[h] * std::sin(2 * std::numbers::pi * pitch * static_cast<double>(h + 1) * t);
        const double syllable = std::max(0.0, std::sin(2 * std::numbers::pi * 4.0 * t));
        const double phrase = std::fmod(t, 3.0) < 2.5 ? 1.0 : 0.0;
        samples[i] = static_cast<float>(0.12 * s * syllable * phrase);
    }
    return samples;
}

std::vector<float> Microphone::Capture(const MicrophoneDevice& device, double seconds, double gain) {
    const auto count = static_cast<std::size_t>(std::max(0.0, seconds) * kFrequency);
    std::vector<float> samples = device.wavFile.empty() ? GeneratedVoice(count) : ReadWav(device.wavFile, count);
    samples.resize(count, 0.0f);
    for (float& s : samples) s = std::clamp(static_cast<float>(s * gain), -1.0f, 1.0f);
    return samples;
}

}  // namespace voice
