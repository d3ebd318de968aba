#pragma once
// A voice message decoded for playback: interleaved float samples in [-1, 1].

#include <vector>

namespace voice {

struct DecodedVoice {
    std::vector<float> samples;
    int channels = 1;
    int frequency = 48000;

    // The length in seconds.
    double Seconds() const {
        return channels > 0 && frequency > 0 ? static_cast<double>(samples.size()) / channels / frequency : 0.0;
    }
};

}  // namespace voice
