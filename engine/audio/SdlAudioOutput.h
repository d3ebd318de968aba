#pragma once
// The sound card through SDL2: SDL's audio thread calls the mixer for each buffer it wants. The
// constructor opens the default device (stereo float at the mixer's rate) and starts it; it throws
// std::runtime_error with SDL's reason when there is no device. The destructor closes it.

#include <cstdint>

#include "engine/audio/AudioOutput.h"

namespace engine {

class AudioMixer;

class SdlAudioOutput : public AudioOutput {
public:
    explicit SdlAudioOutput(AudioMixer& mixer);
    ~SdlAudioOutput() override;

    double BufferSeconds() const override { return _bufferSeconds; }
    const char* Kind() const override { return "device"; }

private:
    static void Callback(void* user, std::uint8_t* stream, int bytes);

    AudioMixer& _mixer;
    std::uint32_t _device = 0;
    double _bufferSeconds = 0;
};

}  // namespace engine
