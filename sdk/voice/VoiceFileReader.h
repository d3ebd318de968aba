#pragma once
// Reads voice files (Ogg Opus) for playback and for their length. The bytes come from the network or
// from files anyone may have put in the voice folder, so they are untrusted: a file larger than
// kMaxFileBytes, with more than two channels or longer than kMaxSeconds is refused, and any damage
// makes the read fail; nothing here trusts a length the file states. Safe from any thread.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "sdk/voice/DecodedVoice.h"

namespace voice {

class VoiceFileReader {
public:
    VoiceFileReader() = delete;

    static constexpr std::uint64_t kMaxFileBytes = 2u << 20;
    static constexpr double kMaxSeconds = 60.0;

    // The samples at 48 kHz, or none when the bytes are not a readable voice file.
    static std::optional<DecodedVoice> Decode(std::span<const std::uint8_t> bytes);
    static std::optional<DecodedVoice> DecodeFile(const std::filesystem::path& path);
    // The length in milliseconds, or none.
    static std::optional<std::int32_t> DurationMs(std::span<const std::uint8_t> bytes);
    static std::optional<std::int32_t> DurationMsOfFile(const std::filesystem::path& path);
};

}  // namespace voice
