#include "sdk/voice/VoiceFileReader.h"

#include <opusfile.h>

#include <cmath>
#include <memory>

#include "engine/io/FileRead.h"

namespace voice {

namespace {

struct FileCloser {
    void operator()(OggOpusFile* file) const { op_free(file); }
};
using OpusFilePtr = std::unique_ptr<OggOpusFile, FileCloser>;

OpusFilePtr Open(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > VoiceFileReader::kMaxFileBytes) return nullptr;
    int error = 0;
    OpusFilePtr file(op_open_memory(bytes.data(), bytes.size(), &error));
    if (!file || error != 0) return nullptr;
    // Every link of a chained stream must agree on the channels, and there are at most two.
    const int links = op_link_count(file.get());
    if (links < 1) return nullptr;
    const int channels = op_channel_count(file.get(), 0);
    if (channels < 1 || channels > 2) return nullptr;
    for (int link = 1; link < links; ++link)
        if (op_channel_count(file.get(), link) != channels) return nullptr;
    return file;
}

}  // namespace

std::optional<DecodedVoice> VoiceFileReader::Decode(std::span<const std::uint8_t> bytes) {
    OpusFilePtr file = Open(bytes);
    if (!file) return std::nullopt;
    DecodedVoice voice;
    voice.channels = op_channel_count(file.get(), 0);
    voice.frequency = 48000;
    const std::size_t cap = static_cast<std::size_t>(kMaxSeconds * 48000) * static_cast<std::size_t>(voice.channels);
    float buffer[5760 * 2];
    while (true) {
        const int frames = op_read_float(file.get(), buffer, static_cast<int>(std::size(buffer)), nullptr);
        if (frames < 0) return std::nullopt;  // a damaged packet or page
        if (frames == 0) break;
        const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(voice.channels);
        if (voice.samples.size() + count > cap) return std::nullopt;
        for (std::size_t i = 0; i < count; ++i) {
            const float s = buffer[i];
            voice.samples.push_back(std::isfinite(s) ? std::fmax(-1.0f, std::fmin(1.0f, s)) : 0.0f);
        }
    }
    if (voice.samples.empty()) return std::nullopt;
    return voice;
}

std::optional<DecodedVoice> VoiceFileReader::DecodeFile(const std::filesystem::path& path) {
    const auto bytes = engine::ReadFileBytes(path, nullptr, {kMaxFileBytes});
    if (!bytes) return std::nullopt;
    return Decode(*bytes);
}

std::optional<std::int32_t> VoiceFileReader::DurationMs(std::span<const std::uint8_t> bytes) {
    // Decoded rather than read from the stream's granule positions, which a damaged file can state as
    // anything.
    const auto voice = Decode(bytes);
    if (!voice) return std::nullopt;
    return static_cast<std::int32_t>(std::lround(voice->Seconds() * 1000.0));
}

std::optional<std::int32_t> VoiceFileReader::DurationMsOfFile(const std::filesystem::path& path) {
    const auto bytes = engine::ReadFileBytes(path, nullptr, {kMaxFileBytes});
    if (!bytes) return std::nullopt;
    return DurationMs(*bytes);
}

}  // namespace voice
