// engine.AudioSource: a component that plays one clip, and the one-shot PlayClipAtPoint.

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<AudioSource>("engine.AudioSource")
        .Base<Behaviour>()
        .Property("clip", &AudioSource::clip, &AudioSource::SetClip)
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake)
        .Property("isPlaying", &AudioSource::isPlaying)
        .Property("isPaused", &AudioSource::isPaused)
        .Property("time", &AudioSource::time)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .StaticMethod("PlayClipAtPoint", [](AudioClip* clip, Vector3 position) {
            return AudioSource::PlayClipAtPoint(clip, position);
        }, {"clip", "position"})
        .StaticMethod("PlayClipAtPoint", [](AudioClip* clip, Vector3 position, float volume) {
            return AudioSource::PlayClipAtPoint(clip, position, volume);
        }, {"clip", "position", "volume"});
}

const lua::BindingRegistrar registrar{"engine.AudioSource", Bind};

}  // namespace
