#pragma once
// Where an engine's mixer sends what it mixes (AudioMixer::Configure, before the engine's first sound):
//
//   Clock   headless: a thread of its own mixes on the real clock, and writes what it mixed to `wavPath`
//           when one is given (a 32-bit float stereo WAV file at the mixer's rate)
//   Device  the sound card through SDL2; the clock output when no device opens
//   Manual  nothing runs: the caller mixes with AudioMixer::Render (tests and benchmarks)

#include <string>

namespace engine {

struct AudioSettings {
    enum class Output { Clock, Device, Manual };
    Output output = Output::Clock;
    std::string wavPath;
};

}  // namespace engine
