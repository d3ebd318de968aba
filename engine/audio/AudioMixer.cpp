#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/audio/ClockAudioOutput.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

AudioSettings& ConfiguredSettings() {
    static AudioSettings settings;
    return settings;
}

constexpr std::uint64_t kOne = std::uint64_t{1} << 32;

}  // namespace

AudioMixer::AudioMixer(Engine& engine)
    : _voices(kMaxVoices), _playingList(kMaxVoices, -1), _published(new Published[kMaxVoices]), _owned(kMaxVoices),
      // Commands that found the queue full go on in the next frame, and samples the mixing thread let go
      // of are freed, even in frames that change no voice.
      _flushHook(engine.AddFrameHook(FramePhase::Poll, [this] { Flush(); })) {
    _freeVoices.reserve(kMaxVoices);
    for (int v = kMaxVoices - 1; v >= 0; --v) _freeVoices.push_back(v);
    const AudioSettings& settings = ConfiguredSettings();
    if (settings.output == AudioSettings::Output::Device) {
        try {
            _output = std::make_unique<SdlAudioOutput>(*this);
        } catch (const std::exception& e) {
            Debug::LogWarning(std::string("no sound device (") + e.what() + "): sound is mixed on the clock");
        }
    }
    if (!_output && settings.output != AudioSettings::Output::Manual)
        _output = std::make_unique<ClockAudioOutput>(*this, settings.wavPath);
}

AudioMixer::~AudioMixer() { _output.reset(); }

AudioMixer& AudioMixer::Of(Engine& engine) { return engine.System<AudioMixer>(); }

void AudioMixer::Configure(AudioSettings settings) { ConfiguredSettings() = std::move(settings); }

AudioSettings AudioMixer::Configured() { return ConfiguredSettings(); }

int AudioMixer::AddVoice() {
    Flush();
    if (_freeVoices.empty()) return -1;
    const int voice = _freeVoices.back();
    _freeVoices.pop_back();
    _owned[voice].used = true;
    return voice;
}

void AudioMixer::RemoveVoice(int voice) {
    if (voice < 0 || voice >= kMaxVoices || !_owned[voice].used) return;
    Stop(voice);
    Owned& owned = _owned[voice];
    if (owned.samples) _retired.emplace_back(_seq, std::move(owned.samples));
    // The play numbers go on across owners, so that the next owner's first play is not taken for an
    // earlier one that ended.
    const std::uint32_t serial = owned.serial;
    owned = Owned{};
    owned.serial = serial;
    _freeVoices.push_back(voice);
}

std::uint32_t AudioMixer::Play(int voice, std::shared_ptr<const AudioSamples> samples, float volume, bool loop) {
    if (voice < 0 || voice >= kMaxVoices || !_owned[voice].used || !samples || samples->frames() == 0) return 0;
    Owned& owned = _owned[voice];
    ++owned.serial;
    if (owned.serial == 0) owned.serial = 1;  // 0 stands for "no play"
    owned.playing = true;
    owned.paused = false;
    Command command;
    command.kind = Command::Kind::Play;
    command.voice = voice;
    command.serial = owned.serial;
    command.volume = volume;
    command.loop = loop;
    command.samples = samples.get();
    Send(command);
    // The samples played before stay alive until the mixing thread has taken this command.
    if (owned.samples != samples) {
        if (owned.samples) _retired.emplace_back(command.seq, std::move(owned.samples));
        owned.samples = std::move(samples);
    }
    return owned.serial;
}

void AudioMixer::Stop(int voice) {
    if (voice < 0 || voice >= kMaxVoices || !_owned[voice].used) return;
    Owned& owned = _owned[voice];
    if (!owned.playing) return;
    owned.playing = false;
    owned.paused = false;
    Command command;
    command.kind = Command::Kind::Stop;
    command.voice = voice;
    command.serial = owned.serial;
    Send(command);
}

void AudioMixer::Pause(int voice) {
    if (voice < 0 || voice >= kMaxVoices || !_owned[voice].playing || _owned[voice].paused) return;
    _owned[voice].paused = true;
    Command command;
    command.kind = Command::Kind::Pause;
    command.voice = voice;
    command.serial = _owned[voice].serial;
    Send(command);
}

void AudioMixer::UnPause(int voice) {
    if (voice < 0 || voice >= kMaxVoices || !_owned[voice].playing || !_owned[voice].paused) return;
    _owned[voice].paused = false;
    Command command;
    command.kind = Command::Kind::UnPause;
    command.voice = voice;
    command.serial = _owned[voice].serial;
    Send(command);
}

void AudioMixer::SetVolume(int voice, float volume) {
    if (voice < 0 || voice >= kMaxVoices || !_owned[voice].used) return;
    Command command;
    command.kind = Command::Kind::Volume;
    command.voice = voice;
    command.serial = _owned[voice].serial;
    command.volume = volume;
    Send(command);
}

void AudioMixer::SetLoop(int voice, bool loop) {
    if (voice < 0 || voice >= kMaxVoices || !_owned[voice].used) return;
    Command command;
    command.kind = Command::Kind::Loop;
    command.voice = voice;
    command.serial = _owned[voice].serial;
    command.loop = loop;
    Send(command);
}

AudioMixer::VoiceStatus AudioMixer::Status(int voice) const {
    VoiceStatus status;
    if (voice < 0 || voice >= kMaxVoices || !_owned[voice].used) return status;
    const Owned& owned = _owned[voice];
    const Published& published = _published[voice];
    if (!owned.playing) return status;
    const bool ended = published.endedSerial.load(std::memory_order_acquire) == owned.serial;
    status.started = published.frameSerial.load(std::memory_order_acquire) == owned.serial;
    if (status.started) status.frame = published.frame.load(std::memory_order_relaxed);
    status.paused = owned.paused && !ended;
    status.sounding = !ended && !owned.paused;
    if (ended) status.frame = 0;
    return status;
}

void AudioMixer::Send(Command command) {
    command.seq = ++_seq;
    Flush();
    if (!_waiting.empty() || !_commands.Push(command)) _waiting.push_back(command);
}

void AudioMixer::Flush() {
    while (!_waiting.empty() && _commands.Push(_waiting.front())) _waiting.pop_front();
    Reclaim();
}

void AudioMixer::Reclaim() {
    if (_retired.empty()) return;
    const std::uint64_t applied = _appliedSeq.load(std::memory_order_acquire);
    std::erase_if(_retired, [applied](const auto& entry) { return entry.first <= applied; });
}

void AudioMixer::Unlist(Voice& voice) noexcept {
    if (voice.listIndex < 0) return;
    const int last = _playingList[--_playingCount];
    _playingList[voice.listIndex] = last;
    _voices[last].listIndex = voice.listIndex;
    _playingList[_playingCount] = -1;
    voice.listIndex = -1;
}

void AudioMixer::Apply(const Command& command) noexcept {
    Voice& voice = _voices[command.voice];
    switch (command.kind) {
        case Command::Kind::Play: {
            voice.data = command.samples->interleaved.data();
            voice.frames = command.samples->frames();
            voice.channels = command.samples->channels;
            voice.step = (static_cast<std::uint64_t>(command.samples->frequency) << 32) / kFrequency;
            voice.pos = 0;
            voice.volume = command.volume;
            voice.loop = command.loop;
            voice.serial = command.serial;
            voice.playing = true;
            voice.paused = false;
            if (voice.listIndex < 0) {
                voice.listIndex = _playingCount;
                _playingList[_playingCount++] = command.voice;
            }
            break;
        }
        case Command::Kind::Stop:
            if (voice.serial != command.serial) break;
            voice.playing = false;
            voice.data = nullptr;
            Unlist(voice);
            break;
        case Command::Kind::Pause:
            if (voice.serial == command.serial) voice.paused = true;
            break;
        case Command::Kind::UnPause:
            if (voice.serial == command.serial) voice.paused = false;
            break;
        case Command::Kind::Volume: voice.volume = command.volume; break;
        case Command::Kind::Loop: voice.loop = command.loop; break;
    }
}

void AudioMixer::MixVoice(Voice& voice, float* out, int frames) noexcept {
    const float* data = voice.data;
    const int channels = voice.channels;
    const std::uint64_t end = static_cast<std::uint64_t>(voice.frames) << 32;
    const float volume = voice.volume;
    const std::uint64_t step = voice.step;
    std::uint64_t pos = voice.pos;
    int done = 0;
    while (done < frames) {
        if (pos >= end) {
            if (!voice.loop) {
                voice.playing = false;
                break;
            }
            pos %= end;
        }
        // Output frames until the samples run out, so that the loop below checks no bounds.
        const std::uint64_t left = (end - pos + step - 1) / step;
        const int run = static_cast<int>(std::min<std::uint64_t>(left, static_cast<std::uint64_t>(frames - done)));
        float* o = out + 2 * done;
        if (step == kOne) {
            const float* s = data + static_cast<std::size_t>(pos >> 32) * channels;
            if (channels == 1) {
                for (int i = 0; i < run; ++i) {
                    const float v = s[i] * volume;
                    o[2 * i] += v;
                    o[2 * i + 1] += v;
                }
            } else if (channels == 2) {
                for (int i = 0; i < 2 * run; ++i) o[i] += s[i] * volume;
            } else {
                for (int i = 0; i < run; ++i) {
                    o[2 * i] += s[i * channels] * volume;
                    o[2 * i + 1] += s[i * channels + 1] * volume;
                }
            }
            pos += static_cast<std::uint64_t>(run) << 32;
        } else {
            // Another rate: linear between the two nearest frames (the last one stands for the one after it).
            const std::int64_t lastFrame = voice.frames - 1;
            const int right = channels > 1 ? 1 : 0;
            for (int i = 0; i < run; ++i) {
                const std::int64_t at = static_cast<std::int64_t>(pos >> 32);
                const std::int64_t next = at < lastFrame ? at + 1 : lastFrame;
                const float t = static_cast<float>(pos & 0xffffffffu) * (1.0f / 4294967296.0f);
                const float* a = data + at * channels;
                const float* b = data + next * channels;
                o[2 * i] += (a[0] + (b[0] - a[0]) * t) * volume;
                o[2 * i + 1] += (a[right] + (b[right] - a[right]) * t) * volume;
                pos += step;
            }
        }
        done += run;
    }
    voice.pos = pos;
}

void AudioMixer::Render(float* out, int frames) noexcept {
    Command command;
    std::uint64_t applied = 0;
    while (_commands.Pop(command)) {
        Apply(command);
        applied = command.seq;
    }
    if (applied) _appliedSeq.store(applied, std::memory_order_release);
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * kChannels);
    for (int i = 0; i < _playingCount;) {
        const int index = _playingList[i];
        Voice& voice = _voices[index];
        Published& published = _published[index];
        if (!voice.paused) MixVoice(voice, out, frames);
        if (!voice.playing) {
            published.frame.store(voice.frames, std::memory_order_relaxed);
            published.frameSerial.store(voice.serial, std::memory_order_release);
            published.endedSerial.store(voice.serial, std::memory_order_release);
            voice.data = nullptr;
            Unlist(voice);  // the last voice of the list takes this place: look at it next
            continue;
        }
        published.frame.store(static_cast<std::int64_t>(voice.pos >> 32), std::memory_order_relaxed);
        published.frameSerial.store(voice.serial, std::memory_order_release);
        ++i;
    }
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    _rendered.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_acq_rel);
}

}  // namespace engine
