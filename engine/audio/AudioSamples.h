#pragma once
// The decoded sound of a clip: interleaved float frames at the clip's own rate. Shared, never changed
// after it is made: the clip, the sources playing it and the mixer's thread read the same block, and
// the mixer gives its reference back only on the main thread (AudioMixer).

#include <cstdint>
#include <vector>

namespace engine {

struct AudioSamples {
    std::vector<float> interleaved;  // frames * channels values, -1 to 1
    int channels = 0;
    int frequency = 0;  // frames a second
    std::int64_t frames() const {
        return channels > 0 ? static_cast<std::int64_t>(interleaved.size()) / channels : 0;
    }
};

}  // namespace engine
