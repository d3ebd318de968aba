// Feeds bytes to the WAV/Ogg reader: it must report a sound within the limits or throw DecodeError.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/AudioDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::AudioDecoder;
    try {
        const AudioDecoder::Info info = AudioDecoder::Read(std::span<const std::uint8_t>(data, size));
        if (info.channels < 1 || info.channels > AudioDecoder::kMaxChannels || info.frequency < 1 ||
            info.frequency > AudioDecoder::kMaxFrequency || info.frames < 1 || info.frames > AudioDecoder::kMaxFrames)
            __builtin_trap();
    } catch (const AudioDecoder::DecodeError&) {
    }
    return 0;
}
