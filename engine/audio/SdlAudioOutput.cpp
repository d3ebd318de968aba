#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/audio/AudioMixer.h"

namespace engine {

SdlAudioOutput::SdlAudioOutput(AudioMixer& mixer) : _mixer(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = 512;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The format is fixed: SDL converts for a device that wants another one.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(reason);
    }
    _bufferSeconds = static_cast<double>(have.samples) / AudioMixer::kFrequency;
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* user, std::uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioOutput*>(user);
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    self->_mixer.Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
