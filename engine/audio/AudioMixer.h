#pragma once
// The engine's mixer: plays the voices of its audio sources into one stereo stream at kFrequency.
//
// The main thread owns the voices (AddVoice, Play, Stop, ...) and never waits on the mixing thread:
// each change is a command in a lock-free queue, and the mixing thread hands back what it has played
// (each voice's position and whether its play has ended) in atomics a voice. Render, on the output's
// thread, takes no lock and allocates nothing: the voices, the queue and the list of what is playing
// are made with the mixer. The samples a voice plays are held by the main thread until the mixing
// thread has taken the command that lets go of them, so that memory is never freed on that thread.
// A streamed clip's play reads a ring that the decoding thread (AudioStreamer) keeps filled from the
// clip's file (AudioStreamPlayback).
//
// One mixer an engine, made on first use (AudioMixer::Of) with the output Configure chose.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSamples.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioStreamPlayback.h"
#include "engine/audio/AudioStreamer.h"
#include "engine/audio/LockFreeQueue.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FrameHook.h"

namespace engine {

class Engine;

class AudioMixer : public EngineSystem {
public:
    static constexpr int kFrequency = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 1024;

    explicit AudioMixer(Engine& engine);
    ~AudioMixer() override;

    static AudioMixer& Of(Engine& engine);
    // The output of the mixers made from now on (on any engine). Not while a mixer is being made.
    static void Configure(AudioSettings settings);
    static AudioSettings Configured();

    // Main thread. A voice number, or -1 when all kMaxVoices are taken.
    int AddVoice();
    void RemoveVoice(int voice);
    // Plays `samples` from their start; returns the number of this play.
    std::uint32_t Play(int voice, std::shared_ptr<const AudioSamples> samples, float volume, bool loop);
    // Plays a streamed clip's file from its start; 0 (after an engine log error) when it cannot be
    // opened any more.
    std::uint32_t Play(int voice, std::shared_ptr<const AudioStream> stream, float volume, bool loop);
    void Stop(int voice);
    void Pause(int voice);
    void UnPause(int voice);
    void SetVolume(int voice, float volume);
    void SetLoop(int voice, bool loop);

    struct VoiceStatus {
        bool sounding = false;   // played, not stopped, paused or ended
        bool paused = false;
        bool started = false;    // the mixing thread has mixed some of this play
        std::int64_t frame = 0;  // the position in the samples, in their frames
    };
    VoiceStatus Status(int voice) const;
    // What the output is ("clock", "device"), or nullptr for Manual.
    const AudioOutput* output() const { return _output.get(); }

    // The output's thread (one at a time): mixes `frames` stereo frames into `out` (2 * frames floats).
    void Render(float* out, int frames) noexcept;
    // Frames mixed so far. Any thread.
    std::uint64_t RenderedFrames() const { return _rendered.load(std::memory_order_acquire); }

private:
    struct Command {
        enum class Kind : std::uint8_t { Play, Stop, Pause, UnPause, Volume, Loop };
        Kind kind = Kind::Stop;
        bool loop = false;
        std::int32_t voice = 0;
        std::uint32_t serial = 0;
        float volume = 0;
        const AudioSamples* samples = nullptr;
        AudioStreamPlayback* stream = nullptr;
        std::uint64_t seq = 0;
    };
    // The mixing thread's view of a voice.
    struct Voice {
        const float* data = nullptr;
        std::int64_t frames = 0;
        int channels = 0;
        std::uint64_t step = 0;  // source frames an output frame, 32.32 fixed point
        std::uint64_t pos = 0;   // 32.32 fixed point
        AudioStreamPlayback* stream = nullptr;  // a streamed play's ring, else data
        std::uint64_t base = 0;                 // the ring frame of the clip's first frame in this pass
        float volume = 0;
        std::uint32_t serial = 0;
        bool playing = false;
        bool paused = false;
        bool loop = false;
        int listIndex = -1;  // place in _playingList, or -1
    };
    // What the mixing thread hands back, a cache line a voice.
    struct alignas(64) Published {
        std::atomic<std::int64_t> frame{0};
        std::atomic<std::uint32_t> frameSerial{0};  // the play `frame` belongs to
        std::atomic<std::uint32_t> endedSerial{0};  // the last play that ran to its end
    };
    // The main thread's view of a voice.
    struct Owned {
        bool used = false;
        bool playing = false;
        bool paused = false;
        std::uint32_t serial = 0;
        std::shared_ptr<const AudioSamples> samples;
        std::shared_ptr<AudioStreamPlayback> stream;
    };

    // The play command for `voice`, its play number counted; the samples played before are retired.
    Command NewPlay(int voice, float volume, bool loop);
    void Retire(std::uint64_t seq, Owned& owned);
    void Send(Command command);
    void Flush();
    void Reclaim();
    void Apply(const Command& command) noexcept;
    void Unlist(Voice& voice) noexcept;
    void MixVoice(Voice& voice, float* out, int frames) noexcept;
    void MixStream(Voice& voice, float* out, int frames) noexcept;

    // Mixing thread.
    std::vector<Voice> _voices;
    std::vector<int> _playingList;
    int _playingCount = 0;
    // Shared.
    LockFreeQueue<Command, 8192> _commands;
    std::unique_ptr<Published[]> _published;
    std::atomic<std::uint64_t> _appliedSeq{0};
    std::atomic<std::uint64_t> _rendered{0};
    // Main thread.
    std::vector<Owned> _owned;
    std::vector<int> _freeVoices;
    std::deque<Command> _waiting;  // commands that found the queue full
    std::vector<std::pair<std::uint64_t, std::shared_ptr<const void>>> _retired;
    std::uint64_t _seq = 0;
    FrameHook _flushHook;
    std::unique_ptr<AudioStreamer> _streamer;  // made on the first streamed play
    std::unique_ptr<AudioOutput> _output;
};

}  // namespace engine
