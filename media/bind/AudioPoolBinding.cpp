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
        .Method("PlayOneShot",
                [](AudioPoolManager& pool, const std::string& abName, const std::string& name, bool isSoundOpen,
                   float soundVolume) { pool.PlayOneShot(abName, name, isSoundOpen, soundVolume); },
                {"abName", "name", "isSoundOpen", "soundVolume"})
        .Method("PlayOneShot", &AudioPoolManager::PlayOneShot, {"abName", "name", "isSoundOpen", "soundVolume", "luaFunc"})
        .Method("PauseSound", &AudioPoolManager::PauseSound, {"name"})
        .Method("RestartSound", &AudioPoolManager::RestartSound, {"name"})
        .Method("StopMusic", &AudioPoolManager::StopMusic)
        .Method("StopSound", &AudioPoolManager::StopSound, {"name"})
        .Method("OnSoundOpen", &AudioPoolManager::OnSoundOpen, {"isMusicOpen", "musicVolume", "isSoundOpen", "soundVolume"})
        .Method("OnSoundSilence", &AudioPoolManager::OnSoundSilence)
        .Method("SetMusicVolume", &AudioPoolManager::SetMusicVolume, {"isMusicOpen", "value"})
        .Method("SetSoundVolume", &AudioPoolManager::SetSoundVolume, {"isSoundOpen", "value"})
        .Method("CleanAudioSources", &AudioPoolManager::CleanAudioSources);
    b.Class<SoundManager>("Thistlecombe.SoundManager")
        .Base<engine::Behaviour>()
        .Method("LoadAudioClip", &SoundManager::LoadAudioClip, {"path"})
        .Method("CanPlayBackSound", &SoundManager::CanPlayBackSound)
        .Method("CanPlaySoundEffect", &SoundManager::CanPlaySoundEffect)
        .Method("PlayBacksound", &SoundManager::PlayBacksound, {"name", "canPlay"})
        .Method("Play", &SoundManager::Play, {"clip", "position"});
    b.Class<LuaHelper>("Thistlecombe.LuaHelper")
        .StaticMethod("GetAudioPoolManager", [] { return LuaHelper::Service<AudioPoolManager>(); });
}

const lua::BindingRegistrar registrar{"AudioPoolManager", Bind};

}  // namespace
