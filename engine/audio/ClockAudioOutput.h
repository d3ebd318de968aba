#pragma once
// The headless output: a thread that mixes on the real clock, a block of kBlockFrames whenever one is
// due, as a sound card would ask for it, and writes each block to a WAV file when given one. Started by
// the constructor and stopped (the file closed) by the destructor.

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class AudioMixer;
class WavWriter;

class ClockAudioOutput : public AudioOutput {
public:
    static constexpr int kBlockFrames = 256;

    // Throws std::runtime_error when `wavPath` is given and cannot be written.
    ClockAudioOutput(AudioMixer& mixer, const std::string& wavPath = {});
    ~ClockAudioOutput() override;

    double BufferSeconds() const override;
    const char* Kind() const override { return "clock"; }

private:
    void Run();

    AudioMixer& _mixer;
    std::unique_ptr<WavWriter> _wav;
    std::vector<float> _block;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

}  // namespace engine
