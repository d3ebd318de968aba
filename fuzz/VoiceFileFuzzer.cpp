// Feeds bytes to the voice file reader: it must give samples within its limits or refuse them.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "sdk/voice/VoiceFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using voice::VoiceFileReader;
    const auto voice = VoiceFileReader::Decode(std::span<const std::uint8_t>(data, size));
    if (!voice) return 0;
    if (voice->channels < 1 || voice->channels > 2 || voice->Seconds() > VoiceFileReader::kMaxSeconds) __builtin_trap();
    for (const float s : voice->samples)
        if (!(s >= -1.0f && s <= 1.0f)) __builtin_trap();
    return 0;
}
