#pragma once
// A sound the engine can play: its samples, decoded once from a WAV or Ogg Vorbis file (AudioDecoder)
// or handed over by the caller (FromSamples, a decoded voice message), with their length, channels and
// rate. A file longer than kStreamSeconds is checked whole but kept as its file (AudioStream), and
// each play decodes it as it goes (AudioStreamPlayback). An engine asset (Engine::AddAsset) played by
// AudioSource; main thread only. The samples are shared with the mixer, so a clip destroyed while a
// source plays it goes on sounding to the end of that play.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioSamples.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class AudioClip : public Object {
public:
    // Files longer than this (in seconds) are streamed rather than kept decoded.
    static constexpr double kStreamSeconds = 10.0;

    AudioClip(std::shared_ptr<const AudioSamples> samples, std::string name = {});
    AudioClip(std::shared_ptr<const AudioStream> stream, std::string name = {});
    // Throws AudioDecoder::DecodeError for bytes that are not a whole WAV or Ogg Vorbis sound.
    static std::unique_ptr<AudioClip> FromFile(std::span<const std::uint8_t> bytes, std::string name = {});
    // The same for bytes a streamed clip may keep without a copy.
    static std::unique_ptr<AudioClip> FromFile(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string name = {});
    // The file at `path`; a streamed clip reads it again at each play. Throws AudioDecoder::DecodeError,
    // or std::runtime_error when the file cannot be opened.
    static std::unique_ptr<AudioClip> FromPath(const std::string& path, std::string name = {});
    // A clip of `interleaved` frames of `channels` channels at `frequency` frames a second. Throws
    // std::invalid_argument for channels outside 1 to AudioDecoder::kMaxChannels, a frequency outside
    // 1 to AudioDecoder::kMaxFrequency, a sample count that is not a whole number of frames, no frames,
    // or a sample that is not finite.
    static std::unique_ptr<AudioClip> FromSamples(std::vector<float> interleaved, int channels, int frequency,
                                                  std::string name = {});

    ENGINE_TYPE_NAME("AudioClip")
    // Seconds.
    float length() const;
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    // Samples per channel.
    std::int64_t samples() const { return _frames; }
    // The decoded samples, or nullptr for a streamed clip.
    const std::shared_ptr<const AudioSamples>& data() const { return _samples; }
    // The file of a streamed clip, or nullptr.
    const std::shared_ptr<const AudioStream>& stream() const { return _stream; }
    bool streamed() const { return _stream != nullptr; }

private:
    static std::unique_ptr<AudioClip> FromDecoded(AudioDecoder::Decoded decoded, std::unique_ptr<AudioStream> stream,
                                                  std::string name);

    std::shared_ptr<const AudioSamples> _samples;
    std::shared_ptr<const AudioStream> _stream;
    int _channels = 0;
    int _frequency = 0;
    std::int64_t _frames = 0;
};

}  // namespace engine
