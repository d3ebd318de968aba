#pragma once
// The decoding thread of a mixer's streamed plays: it keeps the ring of every play it was given
// filled, a block at a time, until the play is let go of (AudioStreamPlayback::Release). It wakes when
// a play is added and every few milliseconds; the mixing thread never waits for it (a ring that runs
// dry plays silence until it is filled again). Made by the mixer on its first streamed play.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioStreamPlayback.h"

namespace engine {

class AudioStreamer {
public:
    AudioStreamer();
    // Stops the thread; the plays it held are let go of there.
    ~AudioStreamer();
    AudioStreamer(const AudioStreamer&) = delete;
    AudioStreamer& operator=(const AudioStreamer&) = delete;

    // Main thread: the thread takes over the decoding of `play`.
    void Add(std::shared_ptr<AudioStreamPlayback> play);

private:
    void Run();

    std::mutex _lock;  // guards _incoming and _stop, never held while decoding
    std::condition_variable _wake;
    std::vector<std::shared_ptr<AudioStreamPlayback>> _incoming;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace engine
