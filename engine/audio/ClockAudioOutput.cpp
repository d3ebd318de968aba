#include "engine/audio/ClockAudioOutput.h"

#include <chrono>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Debug.h"

namespace engine {

ClockAudioOutput::ClockAudioOutput(AudioMixer& mixer, const std::string& wavPath)
    : _mixer(mixer), _block(static_cast<std::size_t>(kBlockFrames) * AudioMixer::kChannels) {
    if (!wavPath.empty()) _wav = std::make_unique<WavWriter>(wavPath, AudioMixer::kChannels, AudioMixer::kFrequency);
    _thread = std::thread([this] { Run(); });
}

ClockAudioOutput::~ClockAudioOutput() {
    _stop.store(true);
    _thread.join();
    if (_wav && !_wav->Close()) Debug::LogError("the sound file " + _wav->path() + " could not be written whole");
}

double ClockAudioOutput::BufferSeconds() const { return static_cast<double>(kBlockFrames) / AudioMixer::kFrequency; }

void ClockAudioOutput::Run() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::uint64_t mixed = 0;
    while (!_stop.load(std::memory_order_acquire)) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        const auto due = static_cast<std::uint64_t>(elapsed * AudioMixer::kFrequency);
        // A block is asked for when the one before it has played out.
        while (mixed <= due && !_stop.load(std::memory_order_relaxed)) {
            _mixer.Render(_block.data(), kBlockFrames);
            if (_wav) _wav->Append(_block.data(), kBlockFrames);
            mixed += kBlockFrames;
        }
        const auto next = start + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(static_cast<double>(mixed) / AudioMixer::kFrequency));
        std::this_thread::sleep_until(next);
    }
}

}  // namespace engine
