#pragma once
// One play of a streamed clip: a reader of its file and a ring of decoded frames between the decoding
// thread (AudioStreamer), which writes, and the mixing thread, which reads. Neither side locks: each
// moves only its own index (`written`, `read`, counted in frames since the play began, across loops),
// and the ring is made with the play, so the mixing thread never allocates. The main thread makes it
// (opening the reader and decoding the first block, so that the play sounds at once), hands it to the
// decoding thread, and lets it go when the play is stopped or replaced; the mixer holds it only as a
// plain pointer, kept alive by the main thread until the mixer has let go of it (AudioMixer).

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioStream.h"

namespace engine {

class AudioStreamPlayback {
public:
    // Ring frames: about 0.7 s at 48 kHz, the most the decoding thread may fall behind.
    static constexpr std::uint64_t kRingFrames = std::uint64_t{1} << 15;
    static constexpr std::int64_t kFirstBlockFrames = 4096;

    // Opens the stream and decodes its first block. Throws what AudioStream::Open throws.
    AudioStreamPlayback(const AudioStream& stream, bool loop);

    // The decoding thread (the main thread before it is handed over): decodes into the free part of
    // the ring, at most `most` frames. At the end of the file it goes on from the start while the play
    // loops, and otherwise marks the play finished. A damaged file finishes the play.
    void Fill(std::int64_t most = kRingFrames);

    // Main thread.
    void SetLoop(bool loop) { _loop.store(loop, std::memory_order_release); }
    void Release() { _released.store(true, std::memory_order_release); }
    bool released() const { return _released.load(std::memory_order_acquire); }
    // Why the decoding stopped, once, when a damaged file stopped it.
    std::optional<std::string> TakeError();

    // The mixing thread's side.
    const float* ring() const { return _ring.data(); }
    static constexpr std::uint64_t mask() { return kRingFrames - 1; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    std::int64_t clipFrames() const { return _clipFrames; }
    std::atomic<std::uint64_t> written{0};  // frames decoded into the ring
    std::atomic<std::uint64_t> read{0};     // the first frame the mixer still needs
    std::atomic<bool> finished{false};      // no frames beyond `written` will come

private:
    std::unique_ptr<AudioStreamReader> _reader;
    std::vector<float> _ring;
    int _channels;
    int _frequency;
    std::int64_t _clipFrames;
    std::atomic<bool> _loop;
    std::atomic<bool> _released{false};
    // The decoding side's own state.
    bool _atEnd = false;
    bool _failed = false;
    std::int64_t _framesThisPass = 0;
    std::string _error;
    std::atomic<bool> _errorReady{false};
};

}  // namespace engine
