#include "media/AudioPoolManager.h"

#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "script/LuaHelper.h"
#include "script/ResourceManager.h"

namespace {

const bool registered = engine::ComponentRegistry::Register<AudioPoolManager>();

}  // namespace

bool AudioPoolManager::PlayEnd::keepWaiting() const {
    const engine::AudioSource* s = source.TryGet();
    AudioPoolManager* owner = pool.TryGet();
    return s && owner && owner->IsCurrentPlay(s, play) && (s->isPlaying() || s->isPaused());
}

bool AudioPoolManager::IsCurrentPlay(const engine::AudioSource* source, std::uint64_t play) {
    const SoundSource* entry = Find(source);
    return entry && entry->play == play;
}

void AudioPoolManager::Awake() {
    if (m_audionPoolRootObject) return;
    engine::GameObject& root = engine().CreateGameObject("AudioPool", &transform());
    root.transform().localScale = engine::Vector3(1, 1, 1);
    root.transform().localPosition = engine::Vector3(0, 0, 0);
    m_audionPoolRootObject = engine::Handle<engine::GameObject>(root);
}

std::vector<engine::AudioSource*> AudioPoolManager::soundSources() const {
    std::vector<engine::AudioSource*> sources;
    for (const SoundSource& entry : _soundSources)
        if (auto* s = entry.source.TryGet()) sources.push_back(s);
    return sources;
}

AudioPoolManager::SoundSource* AudioPoolManager::GetUnusedAudioSource(const std::string& abName, const std::string& name) {
    for (SoundSource& entry : _soundSources) {
        engine::AudioSource* source = entry.source.TryGet();
        if (!source || source->gameObject().activeSelf()) continue;
        if (source->gameObject().name() == name && entry.abName == abName) return &entry;
    }
    return nullptr;
}

AudioPoolManager::SoundSource* AudioPoolManager::Find(const engine::AudioSource* source) {
    for (SoundSource& entry : _soundSources)
        if (entry.source.Raw() == source) return &entry;
    return nullptr;
}

engine::AudioSource& AudioPoolManager::NewSource(const std::string& name, engine::AudioClip& clip, bool loop) {
    engine::GameObject& go = engine().CreateGameObject(name, &m_audionPoolRootObject->transform());
    auto& source = go.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetLoop(loop);
    source.SetClip(&clip);
    return source;
}

void AudioPoolManager::Deactivate(engine::AudioSource& source) { source.gameObject().SetActive(false); }

engine::AudioClip* AudioPoolManager::ClipOf(const std::vector<engine::Object*>& objects, const std::string& abName,
                                            const std::string& name) const {
    if (objects.empty()) return nullptr;
    auto* clip = dynamic_cast<engine::AudioClip*>(objects[0]);
    if (!clip)
        engine::Debug::LogError("AudioPoolManager: " + abName + "/" + name +
                                (objects[0] ? " is not an audio clip" : " arrived without its clip (not in the bundle, or unloaded before its load completed)"));
    return clip;
}

void AudioPoolManager::LoadClip(const std::string& abName, const std::string& name,
                                std::function<void(const std::vector<engine::Object*>&)> done) {
    auto* resources = Thistlecombe::LuaHelper::Service<Thistlecombe::ResourceManager>();
    if (!resources) {
        engine::Debug::LogError("AudioPoolManager: no resource manager to load " + abName + "/" + name);
        return;
    }
    resources->LoadAsset<engine::AudioClip>(abName, {name}, std::move(done));
}

void AudioPoolManager::PlayMusic(const std::string& abName, const std::string& name, bool isMusicOpen, float musicVolume) {
    if (name.empty()) return;
    const std::uint64_t request = ++_musicRequest;
    if (engine::AudioSource* bgm = _bgm.TryGet(); bgm && bgm->gameObject().name() == abName + "/" + name) {
        bgm->SetVolume(Effective(isMusicOpen, musicVolume));
        if (bgm->isPlaying()) return;
        bgm->gameObject().SetActive(true);
        bgm->Play();
        return;
    }
    const engine::Handle<AudioPoolManager> self(this);
    LoadClip(abName, name, [self, request, abName, name, isMusicOpen, musicVolume](const std::vector<engine::Object*>& objects) {
        if (auto* pool = self.TryGet()) pool->OnMusicLoaded(request, objects, abName, name, isMusicOpen, musicVolume);
    });
}

void AudioPoolManager::OnMusicLoaded(std::uint64_t request, const std::vector<engine::Object*>& objects,
                                     const std::string& abName, const std::string& name, bool isMusicOpen,
                                     float musicVolume) {
    // A later PlayMusic has been made since: its music is the one wanted.
    if (request != _musicRequest) return;
    engine::AudioClip* clip = ClipOf(objects, abName, name);
    if (!clip) return;
    engine::AudioSource* bgm = _bgm.TryGet();
    if (!bgm) {
        bgm = &NewSource(name, *clip, true);
        _bgm = engine::Handle<engine::AudioSource>(bgm);
    } else {
        bgm->SetClip(clip);
    }
    bgm->gameObject().SetActive(true);
    bgm->gameObject().SetName(abName + "/" + name);
    bgm->SetLoop(true);
    bgm->SetVolume(Effective(isMusicOpen, musicVolume));
    bgm->Play();
}

void AudioPoolManager::PlayOneShot(const std::string& abName, const std::string& name, bool isSoundOpen,
                                   float soundVolume, lua::Function luaFunc) {
    if (name.empty()) return;
    if (SoundSource* free = GetUnusedAudioSource(abName, name)) {
        if (free->source->clip()) {
            free->source->gameObject().SetActive(true);
            StartPlay(*free, Effective(isSoundOpen, soundVolume), std::move(luaFunc));
            return;
        }
        // Its clip has gone: the source is of no more use, and the clip is loaded again.
        engine().Destroy(free->source->gameObject());
        std::erase_if(_soundSources, [&](const SoundSource& e) { return &e == free; });
    }
    const engine::Handle<AudioPoolManager> self(this);
    const float volume = soundVolume;
    LoadClip(abName, name, [self, abName, name, isSoundOpen, volume, luaFunc](const std::vector<engine::Object*>& objects) {
        AudioPoolManager* pool = self.TryGet();
        if (!pool) return;
        engine::AudioClip* clip = pool->ClipOf(objects, abName, name);
        if (!clip) return;
        engine::AudioSource& source = pool->NewSource(name, *clip, false);
        pool->_soundSources.push_back({engine::Handle<engine::AudioSource>(source), abName, 0});
        source.gameObject().SetActive(true);
        pool->StartPlay(pool->_soundSources.back(), pool->Effective(isSoundOpen, volume), luaFunc);
    });
}

void AudioPoolManager::StartPlay(SoundSource& entry, float volume, lua::Function luaFunc) {
    engine::AudioSource& source = entry.source.Get();
    source.SetVolume(volume);
    entry.play = ++_plays;
    source.Play();
    StartRoutine(PlayOneShotCallback(std::move(luaFunc), entry.source, entry.play));
}

engine::Routine AudioPoolManager::PlayOneShotCallback(lua::Function luaFunc, engine::Handle<engine::AudioSource> audioSource,
                                                      std::uint64_t play) {
    PlayEnd end{engine::Handle<AudioPoolManager>(this), audioSource, play};
    co_await end;
    // A later play on the same source keeps it: only this play's own end switches it off.
    if (audioSource && IsCurrentPlay(audioSource.Raw(), play)) Deactivate(*audioSource);
    if (luaFunc.IsAlive()) luaFunc.Call();
}

void AudioPoolManager::PauseSound(const std::string& name) {
    for (engine::AudioSource* s : soundSources())
        if (s->gameObject().name() == name) s->Pause();
}

void AudioPoolManager::RestartSound(const std::string& name) {
    for (engine::AudioSource* s : soundSources())
        if (s->gameObject().name() == name) s->UnPause();
}

void AudioPoolManager::StopSound(const std::string& name) {
    for (engine::AudioSource* s : soundSources())
        if (s->gameObject().name() == name) {
            s->Stop();
            Deactivate(*s);
        }
}

void AudioPoolManager::StopMusic() {
    if (engine::AudioSource* bgm = _bgm.TryGet()) {
        bgm->Stop();
        Deactivate(*bgm);
    }
}

void AudioPoolManager::OnSoundOpen(bool isMusicOpen, float musicVolume, bool isSoundOpen, float soundVolume) {
    _isSilence = false;
    if (engine::AudioSource* bgm = _bgm.TryGet()) bgm->SetVolume(isMusicOpen ? musicVolume : 0.0f);
    for (engine::AudioSource* s : soundSources()) s->SetVolume(isSoundOpen ? soundVolume : 0.0f);
}

void AudioPoolManager::OnSoundSilence() {
    _isSilence = true;
    if (engine::AudioSource* bgm = _bgm.TryGet()) bgm->SetVolume(0.0f);
    for (engine::AudioSource* s : soundSources()) s->SetVolume(0.0f);
}

void AudioPoolManager::SetMusicVolume(bool isMusicOpen, float value) {
    if (engine::AudioSource* bgm = _bgm.TryGet()) bgm->SetVolume(Effective(isMusicOpen, value));
}

void AudioPoolManager::SetSoundVolume(bool isSoundOpen, float value) {
    for (engine::AudioSource* s : soundSources()) s->SetVolume(Effective(isSoundOpen, value));
}

void AudioPoolManager::CleanAudioSources() {
    for (engine::AudioSource* s : soundSources()) {
        s->Stop();
        engine().Destroy(s->gameObject());
    }
    _soundSources.clear();
    if (engine::AudioSource* bgm = _bgm.TryGet()) {
        bgm->Stop();
        engine().Destroy(bgm->gameObject());
    }
    _bgm = nullptr;
}
