#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::shared_ptr<const AudioSamples> samples, std::string name)
    : Object(std::move(name)), _samples(std::move(samples)) {
    if (!_samples) throw std::invalid_argument("an audio clip needs its samples");
}

std::unique_ptr<AudioClip> AudioClip::FromFile(std::span<const std::uint8_t> bytes, std::string name) {
    AudioDecoder::Decoded decoded = AudioDecoder::Decode(bytes);
    auto samples = std::make_shared<AudioSamples>();
    samples->interleaved = std::move(decoded.samples);
    samples->channels = decoded.info.channels;
    samples->frequency = decoded.info.frequency;
    return std::make_unique<AudioClip>(std::move(samples), std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> interleaved, int channels, int frequency,
                                                  std::string name) {
    if (channels < 1 || channels > AudioDecoder::kMaxChannels)
        throw std::invalid_argument("an audio clip has 1 to " + std::to_string(AudioDecoder::kMaxChannels) +
                                    " channels, not " + std::to_string(channels));
    if (frequency < 1 || frequency > AudioDecoder::kMaxFrequency)
        throw std::invalid_argument("an audio clip plays at 1 to " + std::to_string(AudioDecoder::kMaxFrequency) +
                                    " Hz, not " + std::to_string(frequency));
    if (interleaved.empty() || interleaved.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("an audio clip of " + std::to_string(channels) + " channels needs a whole number of frames, not " +
                                    std::to_string(interleaved.size()) + " samples");
    if (interleaved.size() / static_cast<std::size_t>(channels) > static_cast<std::size_t>(AudioDecoder::kMaxFrames))
        throw std::invalid_argument("an audio clip holds at most " + std::to_string(AudioDecoder::kMaxFrames) + " frames");
    for (float s : interleaved)
        if (!std::isfinite(s)) throw std::invalid_argument("an audio clip's samples are finite numbers");
    auto samples = std::make_shared<AudioSamples>();
    samples->interleaved = std::move(interleaved);
    samples->channels = channels;
    samples->frequency = frequency;
    return std::make_unique<AudioClip>(std::move(samples), std::move(name));
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(_samples->frames()) / _samples->frequency);
}

}  // namespace engine
