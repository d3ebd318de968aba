#pragma once
// A sound the engine can play: its samples, decoded once from a WAV or Ogg Vorbis file (AudioDecoder)
// or handed over by the caller (FromSamples, a decoded voice message), with their length, channels and
// rate. An engine asset (Engine::AddAsset) played by AudioSource; main thread only. The samples are
// shared with the mixer, so a clip destroyed while a source plays it goes on sounding to the end of
// that play.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioSamples.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class AudioClip : public Object {
public:
    AudioClip(std::shared_ptr<const AudioSamples> samples, std::string name = {});
    // Throws AudioDecoder::DecodeError for bytes that are not a whole WAV or Ogg Vorbis sound.
    static std::unique_ptr<AudioClip> FromFile(std::span<const std::uint8_t> bytes, std::string name = {});
    // A clip of `interleaved` frames of `channels` channels at `frequency` frames a second. Throws
    // std::invalid_argument for channels outside 1 to AudioDecoder::kMaxChannels, a frequency outside
    // 1 to AudioDecoder::kMaxFrequency, a sample count that is not a whole number of frames, no frames,
    // or a sample that is not finite.
    static std::unique_ptr<AudioClip> FromSamples(std::vector<float> interleaved, int channels, int frequency,
                                                  std::string name = {});

    ENGINE_TYPE_NAME("AudioClip")
    // Seconds.
    float length() const;
    int channels() const { return _samples->channels; }
    int frequency() const { return _samples->frequency; }
    // Samples per channel.
    std::int64_t samples() const { return _samples->frames(); }
    const std::shared_ptr<const AudioSamples>& data() const { return _samples; }

private:
    std::shared_ptr<const AudioSamples> _samples;
};

}  // namespace engine
