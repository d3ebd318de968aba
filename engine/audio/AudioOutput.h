#pragma once
// What pulls the mixer's sound: a device or a clock that calls AudioMixer::Render on a thread of its
// own from construction until destruction (ClockAudioOutput, SdlAudioOutput).

namespace engine {

class AudioOutput {
public:
    AudioOutput() = default;
    virtual ~AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Seconds of sound the output asks for at a time: what lies between a mixed sample and its playing.
    virtual double BufferSeconds() const = 0;
    // "clock" or "device", for the log.
    virtual const char* Kind() const = 0;
};

}  // namespace engine
