// AudioPoolManager with its accessor LuaHelper.GetAudioPoolManager, and Thistlecombe.SoundManager.

#include "engine/core/Behaviour.h"
#include "media/AudioPoolManager.h"
#include "media/SoundManager.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "script/LuaHelper.h"

namespace {

using Thistlecombe::LuaHelper;
using Thistlecombe::SoundManager;

void Bind(lua::Binder& b) {
    b.Class<AudioPoolManager>("AudioPoolManager")
        .Base<engine::Behaviour>()
        .Method("PlayMusic", &AudioPoolManager::PlayMusic, {"abName", "name", "isMusicOpen", "musicVolume"})
        .Doc("Plays a clip of a bundle as looping music (the latest request wins); nothing for an empty name.",
             {{"abName", "the bundle"}, {"name", "the clip's asset name"},
              {"isMusicOpen", "whether music is switched on; off plays it silent"}, {"musicVolume", "0 to 1"}})
        .Method("PlayOneShot",
                [](AudioPoolManager& pool, const std::string& abName, const std::string& name, bool isSoundOpen,
                   float soundVolume) { pool.PlayOneShot(abName, name, isSoundOpen, soundVolume); },
                {"abName", "name", "isSoundOpen", "soundVolume"})
        .Doc("Plays a clip of a bundle once on a pooled source; nothing for an empty name.",
             {{"abName", "the bundle"}, {"name", "the clip's asset name"},
              {"isSoundOpen", "whether effects are switched on; off plays it silent"}, {"soundVolume", "0 to 1"}})
        .Method("PlayOneShot", &AudioPoolManager::PlayOneShot, {"abName", "name", "isSoundOpen", "soundVolume", "luaFunc"})
        .Doc("Plays a clip of a bundle once on a pooled source and calls `luaFunc` when that play has ended.",
             {{"abName", "the bundle"}, {"name", "the clip's asset name"},
              {"isSoundOpen", "whether effects are switched on; off plays it silent"}, {"soundVolume", "0 to 1"},
              {"luaFunc", "function(), or nil"}})
        .Method("PauseSound", &AudioPoolManager::PauseSound, {"name"})
        .Doc("Pauses every effect source playing that clip.", {{"name", "the clip's asset name"}})
        .Method("RestartSound", &AudioPoolManager::RestartSound, {"name"})
        .Doc("Resumes every paused effect source of that clip.", {{"name", "the clip's asset name"}})
        .Method("StopMusic", &AudioPoolManager::StopMusic)
        .Doc("Stops the music.")
        .Method("StopSound", &AudioPoolManager::StopSound, {"name"})
        .Doc("Stops every effect source of that clip and frees it for reuse.", {{"name", "the clip's asset name"}})
        .Method("OnSoundOpen", &AudioPoolManager::OnSoundOpen, {"isMusicOpen", "musicVolume", "isSoundOpen", "soundVolume"})
        .Doc("Lifts the global mute and sets the music and effect volumes again.",
             {{"isMusicOpen", "whether music is switched on"}, {"musicVolume", "0 to 1"},
              {"isSoundOpen", "whether effects are switched on"}, {"soundVolume", "0 to 1"}})
        .Method("OnSoundSilence", &AudioPoolManager::OnSoundSilence)
        .Doc("Mutes the music and every effect until OnSoundOpen.")
        .Method("SetMusicVolume", &AudioPoolManager::SetMusicVolume, {"isMusicOpen", "value"})
        .Doc("Sets the music's volume.",
             {{"isMusicOpen", "whether music is switched on; off silences it"}, {"value", "0 to 1"}})
        .Method("SetSoundVolume", &AudioPoolManager::SetSoundVolume, {"isSoundOpen", "value"})
        .Doc("Sets every effect source's volume.",
             {{"isSoundOpen", "whether effects are switched on; off silences them"}, {"value", "0 to 1"}})
        .Method("CleanAudioSources", &AudioPoolManager::CleanAudioSources)
        .Doc("Stops and destroys every effect source and the music source; the mute stays.");
    b.Class<SoundManager>("Thistlecombe.SoundManager")
        .Base<engine::Behaviour>()
        .Method("LoadAudioClip", &SoundManager::LoadAudioClip, {"path"})
        .Doc("The clip of a built-in sound resource, cached by path; nil when there is none.",
             {{"path", "resource path without extension"}})
        .Method("CanPlayBackSound", &SoundManager::CanPlayBackSound)
        .Doc("Whether the preference \"Thistlecombe_BackSound\" has music switched on (the default).")
        .Method("CanPlaySoundEffect", &SoundManager::CanPlaySoundEffect)
        .Doc("Whether the preference \"Thistlecombe_SoundEffect\" has effects switched on (the default).")
        .Method("PlayBacksound", &SoundManager::PlayBacksound, {"name", "canPlay"})
        .Doc("Plays a built-in sound as looping music unless that clip is on already, or stops the music.",
             {{"name", "resource path of the music"},
              {"canPlay", "true to play, false to stop and let go of the clip"}})
        .Method("Play", &SoundManager::Play, {"clip", "position"})
        .Doc("Plays a clip once at a position when effects are switched on.");
    b.Class<LuaHelper>("Thistlecombe.LuaHelper")
        .StaticMethod("GetAudioPoolManager", [] { return LuaHelper::Service<AudioPoolManager>(); })
        .Doc("The audio pool, or nil when the host has none.");
}

const lua::BindingRegistrar registrar{"AudioPoolManager", Bind};

}  // namespace
