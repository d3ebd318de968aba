#pragma once
// The simulated microphone: whether the user lets the app use it, and what it hears, the samples of
// a WAV file (mixed to one channel, then silence once the file ends) or a generated voice, a vowel
// sung in syllables. Recording asks for the microphone as it starts; the host says where the
// microphone comes from (on the simulated phone, its settings).

#include <functional>
#include <string>
#include <vector>

namespace voice {

struct MicrophoneDevice {
    bool permission = true;
    // Empty: the generated voice.
    std::string wavFile;
};

class Microphone {
public:
    Microphone() = delete;

    static constexpr int kFrequency = 16000;

    using Provider = std::function<MicrophoneDevice()>;
    // Where StartRecording finds the microphone; none means a permitted one that hears the generated
    // voice. Safe from any thread.
    static void SetProvider(Provider provider);
    static MicrophoneDevice Current();

    // What `device` hears in `seconds` from the start, at kFrequency Hz, scaled by `gain` (1 is as
    // heard) and clipped. A WAV file that cannot be read is silence.
    static std::vector<float> Capture(const MicrophoneDevice& device, double seconds, double gain);
    // The generated voice alone.
    static std::vector<float> GeneratedVoice(std::size_t count);
};

}  // namespace voice
