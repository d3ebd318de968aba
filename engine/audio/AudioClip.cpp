#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::shared_ptr<const AudioSamples> samples, std::string name)
    : Object(std::move(name)), _samples(std::move(samples)) {
    if (!_samples) throw std::invalid_argument("an audio clip needs its samples");
    _channels = _samples->channels;
    _frequency = _samples->frequency;
    _frames = _samples->frames();
}

AudioClip::AudioClip(std::shared_ptr<const AudioStream> stream, std::string name)
    : Object(std::move(name)), _stream(std::move(stream)) {
    if (!_stream) throw std::invalid_argument("an audio clip needs its samples");
    _channels = _stream->info().channels;
    _frequency = _stream->info().frequency;
    _frames = _stream->info().frames;
}

std::unique_ptr<AudioClip> AudioClip::FromDecoded(AudioDecoder::Decoded decoded, std::unique_ptr<AudioStream> stream,
                                                  std::string name) {
    if (decoded.info.length() > kStreamSeconds) return std::make_unique<AudioClip>(std::shared_ptr<const AudioStream>(std::move(stream)), std::move(name));
    auto samples = std::make_shared<AudioSamples>();
    samples->interleaved = std::move(decoded.samples);
    samples->channels = decoded.info.channels;
    samples->frequency = decoded.info.frequency;
    return std::make_unique<AudioClip>(std::shared_ptr<const AudioSamples>(std::move(samples)), std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::FromFile(std::span<const std::uint8_t> bytes, std::string name) {
    AudioDecoder::Decoded decoded = AudioDecoder::Decode(SoundBytes::View(bytes), kStreamSeconds);
    std::unique_ptr<AudioStream> stream;
    if (decoded.info.length() > kStreamSeconds)
        stream = std::make_unique<AudioStream>(std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end()), decoded.info);
    return FromDecoded(std::move(decoded), std::move(stream), std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::FromFile(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string name) {
    if (!bytes) throw AudioDecoder::DecodeError("no sound file");
    AudioDecoder::Decoded decoded = AudioDecoder::Decode(SoundBytes::Shared(bytes), kStreamSeconds);
    auto stream = std::make_unique<AudioStream>(std::move(bytes), decoded.info);
    return FromDecoded(std::move(decoded), std::move(stream), std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::FromPath(const std::string& path, std::string name) {
    AudioDecoder::Decoded decoded = AudioDecoder::Decode(SoundBytes::File(path), kStreamSeconds);
    auto stream = std::make_unique<AudioStream>(path, decoded.info);
    return FromDecoded(std::move(decoded), std::move(stream), std::move(name));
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
    return std::make_unique<AudioClip>(std::shared_ptr<const AudioSamples>(std::move(samples)), std::move(name));
}

float AudioClip::length() const { return static_cast<float>(static_cast<double>(_frames) / _frequency); }

}  // namespace engine
