#include "engine/audio/AudioDecoder.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace {

// libsndfile's view of a byte span: a read-only file in memory.
struct MemoryFile {
    std::span<const std::uint8_t> bytes;
    sf_count_t position = 0;
};

sf_count_t VioLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t VioSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
    sf_count_t base = whence == SEEK_CUR ? f->position : whence == SEEK_END ? size : 0;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    if ((offset > 0 && base > size - offset) || base + offset < 0) return -1;
    f->position = base + offset;
    return f->position;
}

sf_count_t VioRead(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
    if (count <= 0 || f->position >= size) return 0;
    const sf_count_t n = std::min(count, size - f->position);
    std::memcpy(out, f->bytes.data() + f->position, static_cast<std::size_t>(n));
    f->position += n;
    return n;
}

sf_count_t VioWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t VioTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

// libvorbisfile's view of the same.
std::size_t OvRead(void* out, std::size_t size, std::size_t count, void* user) {
    if (size == 0) return 0;
    return static_cast<std::size_t>(VioRead(out, static_cast<sf_count_t>(size * count), user)) / size;
}
int OvSeek(void* user, ogg_int64_t offset, int whence) {
    return VioSeek(static_cast<sf_count_t>(offset), whence, user) < 0 ? -1 : 0;
}
long OvTell(void* user) { return static_cast<long>(VioTell(user)); }

// Ogg Vorbis goes to libvorbisfile directly: libsndfile's Ogg reader loses memory on damaged streams.
AudioDecoder::Info ReadOgg(std::span<const std::uint8_t> bytes, std::vector<float>* keep) {
    MemoryFile file{bytes};
    const ov_callbacks callbacks{OvRead, OvSeek, nullptr, OvTell};
    OggVorbis_File vf;
    const int opened = ov_open_callbacks(&file, &vf, nullptr, 0, callbacks);
    if (opened != 0) throw AudioDecoder::DecodeError("damaged Ogg sound: not a Vorbis stream (error " + std::to_string(opened) + ")");
    struct Closer {
        OggVorbis_File* vf;
        ~Closer() { ov_clear(vf); }
    } closer{&vf};
    const vorbis_info* info = ov_info(&vf, -1);
    if (!info) throw AudioDecoder::DecodeError("damaged Ogg sound: no stream information");
    if (info->channels <= 0 || info->channels > AudioDecoder::kMaxChannels)
        throw AudioDecoder::DecodeError("Ogg sound with " + std::to_string(info->channels) + " channels (at most " +
                                        std::to_string(AudioDecoder::kMaxChannels) + ")");
    if (info->rate <= 0 || info->rate > AudioDecoder::kMaxFrequency)
        throw AudioDecoder::DecodeError("Ogg sound at " + std::to_string(info->rate) + " Hz (1 to " +
                                        std::to_string(AudioDecoder::kMaxFrequency) + ")");
    const int channels = info->channels;
    const int rate = static_cast<int>(info->rate);
    std::int64_t frames = 0;
    int section = 0;
    while (true) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        if (n < 0) throw AudioDecoder::DecodeError("damaged Ogg sound: the stream breaks off (error " + std::to_string(n) + ")");
        // A chained stream may change its layout; the clip is described by its first section.
        const vorbis_info* now = ov_info(&vf, -1);
        if (!now || now->channels != channels || now->rate != rate)
            throw AudioDecoder::DecodeError("Ogg sound whose sections differ in channels or rate");
        frames += n;
        if (frames > AudioDecoder::kMaxFrames)
            throw AudioDecoder::DecodeError("Ogg sound longer than " + std::to_string(AudioDecoder::kMaxFrames) + " frames");
        if (keep) {
            // libvorbisfile hands out one array a channel; the clip keeps its frames interleaved.
            const std::size_t at = keep->size();
            keep->resize(at + static_cast<std::size_t>(n) * channels);
            float* out = keep->data() + at;
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) *out++ = pcm[c][i];
        }
    }
    if (frames == 0) throw AudioDecoder::DecodeError("Ogg sound without samples");
    AudioDecoder::Info result;
    result.channels = channels;
    result.frequency = rate;
    result.frames = frames;
    result.ogg = true;
    return result;
}

// The RIFF chunks of a WAV file, walked for the "data" chunk: one that declares more bytes than the
// file holds is a cut file (libsndfile would read the part that is there as a shorter sound).
void CheckWavDataChunk(std::span<const std::uint8_t> b) {
    auto le32 = [&](std::size_t at) {
        return static_cast<std::uint64_t>(b[at]) | static_cast<std::uint64_t>(b[at + 1]) << 8 |
               static_cast<std::uint64_t>(b[at + 2]) << 16 | static_cast<std::uint64_t>(b[at + 3]) << 24;
    };
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint64_t size = le32(at + 4);
        const std::uint64_t left = b.size() - (at + 8);
        if (std::memcmp(b.data() + at, "data", 4) == 0) {
            if (size > left)
                throw AudioDecoder::DecodeError("damaged WAV sound: the data chunk declares " + std::to_string(size) +
                                                " bytes, the file holds " + std::to_string(left));
            return;
        }
        if (size + (size & 1) > left) break;
        at += 8 + static_cast<std::size_t>(size + (size & 1));
    }
    throw AudioDecoder::DecodeError("damaged WAV sound: no whole data chunk");
}

// The format of a WAV file's "fmt " chunk: only PCM and IEEE float samples (plainly or in the
// extensible form) are read. Any other tag (MPEG 0x55, the ADPCM kinds, GSM, ...) would hand the
// bytes to a further decoder inside libsndfile, so it is refused before libsndfile sees them.
void CheckWavFormat(std::span<const std::uint8_t> b) {
    auto le16 = [&](std::size_t at) { return static_cast<unsigned>(b[at]) | static_cast<unsigned>(b[at + 1]) << 8; };
    auto le32 = [&](std::size_t at) {
        return static_cast<std::uint64_t>(b[at]) | static_cast<std::uint64_t>(b[at + 1]) << 8 |
               static_cast<std::uint64_t>(b[at + 2]) << 16 | static_cast<std::uint64_t>(b[at + 3]) << 24;
    };
    constexpr unsigned kPcm = 0x0001, kFloat = 0x0003, kExtensible = 0xFFFE;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint64_t size = le32(at + 4);
        const std::uint64_t left = b.size() - (at + 8);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            if (size < 16 || size > left) throw AudioDecoder::DecodeError("damaged WAV sound: a short format chunk");
            unsigned tag = le16(at + 8);
            if (tag == kExtensible) {
                // The sub-format GUID's first two bytes are the tag of the samples.
                if (size < 40) throw AudioDecoder::DecodeError("damaged WAV sound: a short extensible format chunk");
                tag = le16(at + 8 + 24);
            }
            if (tag != kPcm && tag != kFloat) {
                char text[8];
                std::snprintf(text, sizeof text, "0x%04X", tag);
                throw AudioDecoder::DecodeError(std::string("WAV sound in the format ") + text +
                                                ": only PCM and IEEE float samples are read");
            }
            return;
        }
        if (std::memcmp(b.data() + at, "data", 4) == 0) break;
        if (size + (size & 1) > left) break;
        at += 8 + static_cast<std::size_t>(size + (size & 1));
    }
    throw AudioDecoder::DecodeError("damaged WAV sound: no format chunk before the data");
}

}  // namespace

bool AudioDecoder::IsWav(std::span<const std::uint8_t> b) {
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

bool AudioDecoder::IsOgg(std::span<const std::uint8_t> b) { return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0; }

AudioDecoder::Info AudioDecoder::Read(std::span<const std::uint8_t> bytes) { return Scan(bytes, nullptr); }

AudioDecoder::Decoded AudioDecoder::Decode(std::span<const std::uint8_t> bytes) {
    Decoded decoded;
    decoded.info = Scan(bytes, &decoded.samples);
    return decoded;
}

AudioDecoder::Info AudioDecoder::Scan(std::span<const std::uint8_t> bytes, std::vector<float>* keep) {
    // Only WAV reaches libsndfile and only Ogg libvorbisfile, so no other reader sees untrusted bytes.
    const bool ogg = IsOgg(bytes);
    if (!ogg && !IsWav(bytes)) throw DecodeError("not a WAV or Ogg sound file");
    if (ogg) return ReadOgg(bytes, keep);
    CheckWavFormat(bytes);
    CheckWavDataChunk(bytes);
    MemoryFile file{bytes};
    SF_VIRTUAL_IO io{VioLength, VioSeek, VioRead, VioWrite, VioTell};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> sound(sf_open_virtual(&io, SFM_READ, &info, &file), sf_close);
    const char* kind = "WAV";
    if (!sound) throw DecodeError(std::string("damaged ") + kind + " sound: " + sf_strerror(nullptr));
    const int major = info.format & SF_FORMAT_TYPEMASK;
    if (major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX)
        throw DecodeError("damaged WAV sound: the stream is of another format");
    if (info.channels <= 0 || info.channels > kMaxChannels)
        throw DecodeError(std::string(kind) + " sound with " + std::to_string(info.channels) + " channels (at most " +
                          std::to_string(kMaxChannels) + ")");
    if (info.samplerate <= 0 || info.samplerate > kMaxFrequency)
        throw DecodeError(std::string(kind) + " sound at " + std::to_string(info.samplerate) + " Hz (1 to " +
                          std::to_string(kMaxFrequency) + ")");
    // Decode everything, counting frames: damaged data shows as an error, and a header that claims
    // more frames than the data holds shows as a short count.
    constexpr sf_count_t kBlock = 4096;
    std::vector<float> block(static_cast<std::size_t>(kBlock) * info.channels);
    std::int64_t frames = 0;
    while (true) {
        const sf_count_t n = sf_readf_float(sound.get(), block.data(), kBlock);
        if (sf_error(sound.get()) != SF_ERR_NO_ERROR)
            throw DecodeError(std::string("damaged ") + kind + " sound: " + sf_strerror(sound.get()));
        if (n <= 0) break;
        frames += n;
        if (frames > kMaxFrames)
            throw DecodeError(std::string(kind) + " sound longer than " + std::to_string(kMaxFrames) + " frames");
        if (keep) keep->insert(keep->end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n * info.channels));
    }
    if (frames == 0) throw DecodeError(std::string(kind) + " sound without samples");
    if (info.frames > 0 && frames < info.frames)
        throw DecodeError("damaged WAV sound: the header declares " + std::to_string(info.frames) +
                          " frames, the data holds " + std::to_string(frames));
    Info result;
    result.channels = info.channels;
    result.frequency = info.samplerate;
    result.frames = frames;
    result.ogg = false;
    return result;
}

}  // namespace engine
