#pragma once
// Compresses recorded samples into a voice file (Ogg Opus, one channel, tuned for speech). The file
// is written under a temporary name beside `path` and renamed, so a failure leaves no half file and
// never touches a file already at `path` until the new one is whole. Safe from any thread.

#include <filesystem>
#include <span>

namespace voice {

class VoiceFileWriter {
public:
    VoiceFileWriter() = delete;

    // `samples`: mono, at `frequency` Hz (8000 to 48000). False when the file cannot be written.
    static bool Write(const std::filesystem::path& path, std::span<const float> samples, int frequency);
};

}  // namespace voice
