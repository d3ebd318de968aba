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
    Retire(_seq, owned);
    // The play numbers go on across owners, so that the next owner's first play is not taken for an
    // earlier one that ended.
    const std::uint32_t serial = owned.serial;
    owned = Owned{};
    owned.serial = serial;
    _freeVoices.push_back(voice);
}

AudioMixer::Command AudioMixer::NewPlay(int voice, float volume, bool loop) {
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
    command.seq = _seq + 1;  // what Send gives it
    return command;
}

void AudioMixer::Retire(std::uint64_t seq, Owned& owned) {
    if (owned.samples) _retired.emplace_back(seq, std::move(owned.samples));
    if (owned.stream) {
        owned.stream->Release();
        _retired.emplace_back(seq, std::move(owned.stream));
    }
    owned.samples = nullptr;
    owned.stream = nullptr;
}

std::uint32_t AudioMixer::Play(int voice, std::shared_ptr<const AudioSamples> samples, float volume, bool loop) {
    if (voice < 0 || voice >= kMaxVoices || !_owned[voice].used || !samples || samples->frames() == 0) return 0;
    Command command = NewPlay(voice, volume, loop);
    command.samples = samples.get();
    Owned& owned = _owned[voice];
    // The samples played before stay alive until the mixing thread has taken this command.
    if (owned.samples != samples) {
        Retire(command.seq, owned);
        owned.samples = std::move(samples);
    }
    Send(command);
    return owned.serial;
}

std::uint32_t AudioMixer::Play(int voice, std::shared_ptr<const AudioStream> stream, float volume, bool loop) {
    if (voice < 0 || voice >= kMaxVoices || !_owned[voice].used || !stream || stream->info().frames == 0) return 0;
    std::shared_ptr<AudioStreamPlayback> play;
    try {
        play = std::make_shared<AudioStreamPlayback>(*stream, loop);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("a streamed sound cannot be played: ") + e.what());
        return 0;
    }
    if (auto error = play->TakeError()) {
        Debug::LogError("a streamed sound cannot be played: " + *error);
        return 0;
    }
    if (!_streamer) _streamer = std::make_unique<AudioStreamer>();
    _streamer->Add(play);
    Command command = NewPlay(voice, volume, loop);
    command.stream = play.get();
    Owned& owned = _owned[voice];
    Retire(command.seq, owned);
    owned.stream = std::move(play);
    Send(command);
    return owned.serial;
}

void AudioMixer::Stop(int voice) {
    if (voice < 0 || voice >= kMaxVoices || !_owned[voice].used) return;
    Owned& owned = _owned[voice];
    if (!owned.playing) return;
    owned.playing = false;
    owned.paused = false;
    // The file is read no further; the ring stays until the next play replaces it.
    if (owned.stream) owned.stream->Release();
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
    if (_owned[voice].stream) _owned[voice].stream->SetLoop(loop);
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
    if (_streamer)
        for (Owned& owned : _owned)
            if (owned.stream)
                if (auto error = owned.stream->TakeError()) Debug::LogError("a streamed sound stops: " + *error);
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
            if (command.stream) {
                voice.stream = command.stream;
                voice.data = nullptr;
                voice.frames = command.stream->clipFrames();
                voice.channels = command.stream->channels();
                voice.step = (static_cast<std::uint64_t>(command.stream->frequency()) << 32) / kFrequency;
            } else {
                voice.stream = nullptr;
                voice.data = command.samples->interleaved.data();
                voice.frames = command.samples->frames();
                voice.channels = command.samples->channels;
                voice.step = (static_cast<std::uint64_t>(command.samples->frequency) << 32) / kFrequency;
            }
            voice.pos = 0;
            voice.base = 0;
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
            voice.stream = nullptr;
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

void AudioMixer::MixStream(Voice& voice, float* out, int frames) noexcept {
    AudioStreamPlayback& stream = *voice.stream;
    // `finished` before `written`: once the decoder has finished, the count read after it is its last.
    const bool finished = stream.finished.load(std::memory_order_acquire);
    const std::uint64_t written = stream.written.load(std::memory_order_acquire);
    const float* ring = stream.ring();
    constexpr std::uint64_t mask = AudioStreamPlayback::mask();
    const int channels = voice.channels;
    const int right = channels > 1 ? 1 : 0;
    const auto clipFrames = static_cast<std::uint64_t>(voice.frames);
    const std::uint64_t end = clipFrames << 32;
    const float volume = voice.volume;
    const std::uint64_t step = voice.step;
    std::uint64_t pos = voice.pos;
    std::uint64_t base = voice.base;
    for (int i = 0; i < frames; ++i) {
        if (pos >= end) {
            if (!voice.loop) {
                voice.playing = false;
                break;
            }
            pos -= end;
            base += clipFrames;
        }
        const std::uint64_t at = pos >> 32;
        const std::uint64_t frame = base + at;
        // The frame after, for the rate conversion: the next pass's first while looping, else the last
        // one stands for it.
        const std::uint64_t next = step == kOne || (at + 1 >= clipFrames && !voice.loop) ? frame : frame + 1;
        if (next >= written) {
            // Not decoded yet: silence until it is, or the end when no more will come.
            if (finished) voice.playing = false;
            break;
        }
        const float* a = ring + (frame & mask) * channels;
        const float* b = ring + (next & mask) * channels;
        const float t = static_cast<float>(pos & 0xffffffffu) * (1.0f / 4294967296.0f);
        out[2 * i] += (a[0] + (b[0] - a[0]) * t) * volume;
        out[2 * i + 1] += (a[right] + (b[right] - a[right]) * t) * volume;
        pos += step;
    }
    voice.pos = pos;
    voice.base = base;
    stream.read.store(base + std::min<std::uint64_t>(pos >> 32, clipFrames), std::memory_order_release);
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
        if (!voice.paused) {
            if (voice.stream)
                MixStream(voice, out, frames);
            else
                MixVoice(voice, out, frames);
        }
        if (!voice.playing) {
            published.frame.store(voice.frames, std::memory_order_relaxed);
            published.frameSerial.store(voice.serial, std::memory_order_release);
            published.endedSerial.store(voice.serial, std::memory_order_release);
            voice.data = nullptr;
            voice.stream = nullptr;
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
