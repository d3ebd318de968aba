#include "engine/audio/AudioStreamer.h"

#include <chrono>

namespace engine {

AudioStreamer::AudioStreamer() : _thread([this] { Run(); }) {}

AudioStreamer::~AudioStreamer() {
    {
        std::lock_guard lock(_lock);
        _stop = true;
    }
    _wake.notify_one();
    _thread.join();
}

void AudioStreamer::Add(std::shared_ptr<AudioStreamPlayback> play) {
    {
        std::lock_guard lock(_lock);
        _incoming.push_back(std::move(play));
    }
    _wake.notify_one();
}

void AudioStreamer::Run() {
    std::vector<std::shared_ptr<AudioStreamPlayback>> plays;
    while (true) {
        {
            std::unique_lock lock(_lock);
            _wake.wait_for(lock, std::chrono::milliseconds(5), [this] { return _stop || !_incoming.empty(); });
            if (_stop) return;
            for (auto& play : _incoming) plays.push_back(std::move(play));
            _incoming.clear();
        }
        std::erase_if(plays, [](const auto& play) { return play->released(); });
        for (const auto& play : plays) play->Fill();
    }
}

}  // namespace engine
