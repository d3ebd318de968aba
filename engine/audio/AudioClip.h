#pragma once
// A sound as the engine's silent mixer knows it: length, channels and sample rate, read from a WAV or
// Ogg Vorbis file (AudioDecoder). An engine asset (Engine::AddAsset); main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioDecoder.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class AudioClip : public Object {
public:
    AudioClip(AudioDecoder::Info info, std::string name = {}) : Object(std::move(name)), _info(info) {}
    // Throws AudioDecoder::DecodeError for bytes that are not a whole WAV or Ogg Vorbis sound.
    static std::unique_ptr<AudioClip> FromFile(std::span<const std::uint8_t> bytes, std::string name = {}) {
        return std::make_unique<AudioClip>(AudioDecoder::Read(bytes), std::move(name));
    }

    ENGINE_TYPE_NAME("AudioClip")
    // Seconds.
    float length() const { return static_cast<float>(_info.length()); }
    int channels() const { return _info.channels; }
    int frequency() const { return _info.frequency; }
    // Samples per channel.
    std::int64_t samples() const { return _info.frames; }

private:
    AudioDecoder::Info _info;
};

}  // namespace engine
