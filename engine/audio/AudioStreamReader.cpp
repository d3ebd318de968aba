#include "engine/audio/AudioStreamReader.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioDecoder.h"

namespace engine {

namespace {

using DecodeError = AudioDecoder::DecodeError;

// libsndfile's view of the bytes.
sf_count_t VioLength(void* user) { return static_cast<SoundBytes*>(user)->Length(); }
sf_count_t VioSeek(sf_count_t offset, int whence, void* user) { return static_cast<SoundBytes*>(user)->Seek(offset, whence); }
sf_count_t VioRead(void* out, sf_count_t count, void* user) { return static_cast<SoundBytes*>(user)->Read(out, count); }
sf_count_t VioWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t VioTell(void* user) { return static_cast<SoundBytes*>(user)->Tell(); }

// libvorbisfile's view of the same.
std::size_t OvRead(void* out, std::size_t size, std::size_t count, void* user) {
    if (size == 0) return 0;
    return static_cast<std::size_t>(static_cast<SoundBytes*>(user)->Read(out, static_cast<std::int64_t>(size * count))) / size;
}
int OvSeek(void* user, ogg_int64_t offset, int whence) {
    return static_cast<SoundBytes*>(user)->Seek(static_cast<std::int64_t>(offset), whence) < 0 ? -1 : 0;
}
long OvTell(void* user) { return static_cast<long>(static_cast<SoundBytes*>(user)->Tell()); }

std::uint64_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint64_t>(b[at]) | static_cast<std::uint64_t>(b[at + 1]) << 8 |
           static_cast<std::uint64_t>(b[at + 2]) << 16 | static_cast<std::uint64_t>(b[at + 3]) << 24;
}

// The RIFF chunks of a WAV file, walked for the "data" chunk: one that declares more bytes than the
// file holds is a cut file (libsndfile would read the part that is there as a shorter sound). `head`
// is the start of a file of `total` bytes.
void CheckWavDataChunk(std::span<const std::uint8_t> head, std::uint64_t total) {
    std::size_t at = 12;
    while (at + 8 <= head.size()) {
        const std::uint64_t size = Le32(head, at + 4);
        const std::uint64_t left = total - (at + 8);
        if (std::memcmp(head.data() + at, "data", 4) == 0) {
            if (size > left)
                throw DecodeError("damaged WAV sound: the data chunk declares " + std::to_string(size) +
                                  " bytes, the file holds " + std::to_string(left));
            return;
        }
        if (size + (size & 1) > left) break;
        at += 8 + static_cast<std::size_t>(size + (size & 1));
    }
    throw DecodeError("damaged WAV sound: no whole data chunk");
}

// The format of a WAV file's "fmt " chunk: only PCM and IEEE float samples (plainly or in the
// extensible form) are read. Any other tag (MPEG 0x55, the ADPCM kinds, GSM, ...) would hand the
// bytes to a further decoder inside libsndfile, so it is refused before libsndfile sees them.
void CheckWavFormat(std::span<const std::uint8_t> head, std::uint64_t total) {
    auto le16 = [&](std::size_t at) { return static_cast<unsigned>(head[at]) | static_cast<unsigned>(head[at + 1]) << 8; };
    constexpr unsigned kPcm = 0x0001, kFloat = 0x0003, kExtensible = 0xFFFE;
    std::size_t at = 12;
    while (at + 8 <= head.size()) {
        const std::uint64_t size = Le32(head, at + 4);
        const std::uint64_t left = total - (at + 8);
        if (std::memcmp(head.data() + at, "fmt ", 4) == 0) {
            if (size < 16 || size > left || size > head.size() - (at + 8))
                throw DecodeError("damaged WAV sound: a short format chunk");
            unsigned tag = le16(at + 8);
            if (tag == kExtensible) {
                // The sub-format GUID's first two bytes are the tag of the samples.
                if (size < 40) throw DecodeError("damaged WAV sound: a short extensible format chunk");
                tag = le16(at + 8 + 24);
            }
            if (tag != kPcm && tag != kFloat) {
                char text[8];
                std::snprintf(text, sizeof text, "0x%04X", tag);
                throw DecodeError(std::string("WAV sound in the format ") + text + ": only PCM and IEEE float samples are read");
            }
            return;
        }
        if (std::memcmp(head.data() + at, "data", 4) == 0) break;
        if (size + (size & 1) > left) break;
        at += 8 + static_cast<std::size_t>(size + (size & 1));
    }
    throw DecodeError("damaged WAV sound: no format chunk before the data");
}

}  // namespace

struct AudioStreamReader::Decoder {
    SNDFILE* sound = nullptr;
    bool oggOpen = false;
    OggVorbis_File vf{};
    SF_VIRTUAL_IO io{VioLength, VioSeek, VioRead, VioWrite, VioTell};
    ~Decoder() {
        if (sound) sf_close(sound);
        if (oggOpen) ov_clear(&vf);
    }
};

AudioStreamReader::AudioStreamReader(std::unique_ptr<SoundBytes> bytes) : _bytes(std::move(bytes)), _decoder(new Decoder) {
    std::vector<std::uint8_t> scratch;
    const std::span<const std::uint8_t> head = _bytes->Head(scratch);
    _ogg = AudioDecoder::IsOgg(head);
    if (!_ogg && !AudioDecoder::IsWav(head)) throw DecodeError("not a WAV or Ogg sound file");
    if (_ogg) {
        // Ogg Vorbis goes to libvorbisfile directly: libsndfile's Ogg reader loses memory on damaged streams.
        const ov_callbacks callbacks{OvRead, OvSeek, nullptr, OvTell};
        const int opened = ov_open_callbacks(_bytes.get(), &_decoder->vf, nullptr, 0, callbacks);
        if (opened != 0) throw DecodeError("damaged Ogg sound: not a Vorbis stream (error " + std::to_string(opened) + ")");
        _decoder->oggOpen = true;
        const vorbis_info* info = ov_info(&_decoder->vf, -1);
        if (!info) throw DecodeError("damaged Ogg sound: no stream information");
        if (info->channels <= 0 || info->channels > AudioDecoder::kMaxChannels)
            throw DecodeError("Ogg sound with " + std::to_string(info->channels) + " channels (at most " +
                              std::to_string(AudioDecoder::kMaxChannels) + ")");
        if (info->rate <= 0 || info->rate > AudioDecoder::kMaxFrequency)
            throw DecodeError("Ogg sound at " + std::to_string(info->rate) + " Hz (1 to " +
                              std::to_string(AudioDecoder::kMaxFrequency) + ")");
        _channels = info->channels;
        _frequency = static_cast<int>(info->rate);
        return;
    }
    const auto total = static_cast<std::uint64_t>(_bytes->Length());
    CheckWavFormat(head, total);
    CheckWavDataChunk(head, total);
    _bytes->Seek(0, SEEK_SET);
    SF_INFO info{};
    _decoder->sound = sf_open_virtual(&_decoder->io, SFM_READ, &info, _bytes.get());
    if (!_decoder->sound) throw DecodeError(std::string("damaged WAV sound: ") + sf_strerror(nullptr));
    const int major = info.format & SF_FORMAT_TYPEMASK;
    if (major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX) throw DecodeError("damaged WAV sound: the stream is of another format");
    if (info.channels <= 0 || info.channels > AudioDecoder::kMaxChannels)
        throw DecodeError("WAV sound with " + std::to_string(info.channels) + " channels (at most " +
                          std::to_string(AudioDecoder::kMaxChannels) + ")");
    if (info.samplerate <= 0 || info.samplerate > AudioDecoder::kMaxFrequency)
        throw DecodeError("WAV sound at " + std::to_string(info.samplerate) + " Hz (1 to " +
                          std::to_string(AudioDecoder::kMaxFrequency) + ")");
    _channels = info.channels;
    _frequency = info.samplerate;
    _declared = info.frames > 0 ? info.frames : 0;
}

AudioStreamReader::~AudioStreamReader() = default;

std::int64_t AudioStreamReader::Read(float* out, std::int64_t frames) {
    if (!_ogg) {
        const sf_count_t n = sf_readf_float(_decoder->sound, out, frames);
        if (sf_error(_decoder->sound) != SF_ERR_NO_ERROR)
            throw DecodeError(std::string("damaged WAV sound: ") + sf_strerror(_decoder->sound));
        return n > 0 ? n : 0;
    }
    std::int64_t done = 0;
    while (done < frames) {
        float** pcm = nullptr;
        int section = 0;
        const long want = static_cast<long>(std::min<std::int64_t>(frames - done, 4096));
        const long n = ov_read_float(&_decoder->vf, &pcm, static_cast<int>(want), &section);
        if (n == 0) break;
        if (n < 0) throw DecodeError("damaged Ogg sound: the stream breaks off (error " + std::to_string(n) + ")");
        // A chained stream may change its layout; the clip is described by its first section.
        const vorbis_info* now = ov_info(&_decoder->vf, -1);
        if (!now || now->channels != _channels || now->rate != _frequency)
            throw DecodeError("Ogg sound whose sections differ in channels or rate");
        // libvorbisfile hands out one array a channel; the frames go out interleaved.
        float* o = out + done * _channels;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < _channels; ++c) *o++ = pcm[c][i];
        done += n;
    }
    return done;
}

void AudioStreamReader::Rewind() {
    if (_ogg) {
        if (ov_pcm_seek(&_decoder->vf, 0) != 0) throw DecodeError("Ogg sound that cannot go back to its start");
        return;
    }
    if (sf_seek(_decoder->sound, 0, SEEK_SET) != 0) throw DecodeError("WAV sound that cannot go back to its start");
}

}  // namespace engine
