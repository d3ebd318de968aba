#pragma once
// Reads WAV (libsndfile) and Ogg Vorbis (libvorbisfile) sound files, in memory or on disk: channel
// count, sample rate and length. The bytes are untrusted: the whole stream is decoded once, in small
// blocks (AudioStreamReader), so a file whose header promises more than its data holds, or whose data
// is damaged, is refused with a DecodeError that says why. Read keeps nothing of the samples; Decode
// keeps them, interleaved. A WAV file is read only when its samples are PCM or IEEE float: other
// formats are refused before libsndfile, which would hand them to further decoders.

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/audio/SoundBytes.h"

namespace engine {

class AudioDecoder {
public:
    static constexpr int kMaxChannels = 8;
    static constexpr int kMaxFrequency = 384000;
    // About 24 minutes at 48 kHz: longer streams are refused rather than decoded.
    static constexpr std::int64_t kMaxFrames = std::int64_t{1} << 26;

    class DecodeError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Info {
        int channels = 0;
        int frequency = 0;        // samples a second, per channel
        std::int64_t frames = 0;  // samples per channel that decoded
        bool ogg = false;         // Ogg Vorbis, else WAV
        double length() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0; }
    };

    struct Decoded {
        Info info;
        std::vector<float> samples;  // info.frames * info.channels, interleaved, -1 to 1
    };

    static Info Read(std::span<const std::uint8_t> bytes);
    static Decoded Decode(std::span<const std::uint8_t> bytes);
    // Checks the whole sound as Decode does, and keeps its samples only when it lasts at most
    // `keepSeconds` (samples empty otherwise: a clip that long is streamed).
    static Decoded Decode(std::unique_ptr<SoundBytes> bytes, double keepSeconds);
    static bool IsWav(std::span<const std::uint8_t> bytes);
    static bool IsOgg(std::span<const std::uint8_t> bytes);

private:
    // Keeps at most `keepAtMost` frames, or when that is negative at most `keepSeconds` of sound.
    static Info Scan(std::unique_ptr<SoundBytes> bytes, std::vector<float>* keep, std::int64_t keepAtMost, double keepSeconds);
};

}  // namespace engine
