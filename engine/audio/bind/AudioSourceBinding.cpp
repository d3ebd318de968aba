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
        .Doc("The clip the source plays, or nil; setting another one stops the source.")
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Doc("Loudness, 0 to 1; a value outside is clamped.")
        .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Doc("Whether a play starts over at the clip's end.")
        .Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake)
        .Doc("Whether the source plays its clip whenever it becomes active and enabled.")
        .Property("isPlaying", &AudioSource::isPlaying)
        .Doc("Whether the source is sounding now: played, not stopped, paused or at its end.")
        .Property("isPaused", &AudioSource::isPaused)
        .Doc("Whether a play is paused (UnPause goes on from there).")
        .Property("time", &AudioSource::time)
        .Doc("Seconds into the clip of the current play; 0 when stopped or ended.")
        .Method("Play", &AudioSource::Play)
        .Doc("Plays the clip from its start, on the mixer's real clock; nothing without a clip or while inactive "
             "or disabled.")
        .Method("Stop", &AudioSource::Stop)
        .Doc("Stops the play.")
        .Method("Pause", &AudioSource::Pause)
        .Doc("Pauses the play where it is.")
        .Method("UnPause", &AudioSource::UnPause)
        .Doc("Goes on with a paused play.")
        .StaticMethod("PlayClipAtPoint", [](AudioClip* clip, Vector3 position) {
            return AudioSource::PlayClipAtPoint(clip, position);
        }, {"clip", "position"})
        .Doc("Plays a clip once on a new object at a position, destroyed when the clip has ended; returns its "
             "source, nil for no clip.")
        .StaticMethod("PlayClipAtPoint", [](AudioClip* clip, Vector3 position, float volume) {
            return AudioSource::PlayClipAtPoint(clip, position, volume);
        }, {"clip", "position", "volume"})
        .Doc("Plays a clip once at a volume on a new object at a position, destroyed when the clip has ended; "
             "returns its source.",
             {{"volume", "0 to 1"}});
}

const lua::BindingRegistrar registrar{"engine.AudioSource", Bind};

}  // namespace
