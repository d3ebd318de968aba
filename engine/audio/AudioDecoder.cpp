#include "engine/audio/AudioDecoder.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioStreamReader.h"

namespace engine {

bool AudioDecoder::IsWav(std::span<const std::uint8_t> b) {
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

bool AudioDecoder::IsOgg(std::span<const std::uint8_t> b) { return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0; }

AudioDecoder::Info AudioDecoder::Read(std::span<const std::uint8_t> bytes) { return Scan(SoundBytes::View(bytes), nullptr, 0, 0); }

AudioDecoder::Decoded AudioDecoder::Decode(std::span<const std::uint8_t> bytes) {
    Decoded decoded;
    decoded.info = Scan(SoundBytes::View(bytes), &decoded.samples, kMaxFrames, 0);
    return decoded;
}

AudioDecoder::Decoded AudioDecoder::Decode(std::unique_ptr<SoundBytes> bytes, double keepSeconds) {
    Decoded decoded;
    decoded.info = Scan(std::move(bytes), &decoded.samples, -1, keepSeconds);
    return decoded;
}

AudioDecoder::Info AudioDecoder::Scan(std::unique_ptr<SoundBytes> bytes, std::vector<float>* keep, std::int64_t keepAtMost,
                                      double keepSeconds) {
    AudioStreamReader reader(std::move(bytes));
    if (keepAtMost < 0) keepAtMost = static_cast<std::int64_t>(keepSeconds * reader.frequency());
    const int channels = reader.channels();
    const char* kind = reader.ogg() ? "Ogg" : "WAV";
    // Decode everything, counting frames: damaged data shows as an error, and a header that claims
    // more frames than the data holds shows as a short count.
    constexpr std::int64_t kBlock = 4096;
    std::vector<float> block(static_cast<std::size_t>(kBlock) * channels);
    std::int64_t frames = 0;
    while (true) {
        const std::int64_t n = reader.Read(block.data(), kBlock);
        if (n <= 0) break;
        frames += n;
        if (frames > kMaxFrames) throw DecodeError(std::string(kind) + " sound longer than " + std::to_string(kMaxFrames) + " frames");
        if (!keep) continue;
        if (frames > keepAtMost) {
            // Too long to keep: only its length is wanted.
            std::vector<float>().swap(*keep);
            keep = nullptr;
            continue;
        }
        keep->insert(keep->end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n * channels));
    }
    if (frames == 0) throw DecodeError(std::string(kind) + " sound without samples");
    if (!reader.ogg() && reader.declaredFrames() > 0 && frames < reader.declaredFrames())
        throw DecodeError("damaged WAV sound: the header declares " + std::to_string(reader.declaredFrames()) +
                          " frames, the data holds " + std::to_string(frames));
    Info result;
    result.channels = channels;
    result.frequency = reader.frequency();
    result.frames = frames;
    result.ogg = reader.ogg();
    return result;
}

}  // namespace engine
