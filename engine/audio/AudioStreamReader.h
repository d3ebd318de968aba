#pragma once
// Decodes a WAV (libsndfile) or Ogg Vorbis (libvorbisfile) sound file a block at a time, from its
// first frame on: AudioDecoder reads a whole file through it, and a streamed clip's play reads its
// file through one on the decoding thread (AudioStreamer), never on the mixing thread. The bytes are
// untrusted: only WAV reaches libsndfile and only Ogg libvorbisfile, and a WAV file is read only when
// its samples are PCM or IEEE float (other formats are refused before libsndfile, which would hand them
// to further decoders). One thread at a time.

#include <cstdint>
#include <memory>

#include "engine/audio/SoundBytes.h"

namespace engine {

class AudioStreamReader {
public:
    // Throws AudioDecoder::DecodeError when the bytes are not a WAV or Ogg Vorbis sound this reads.
    explicit AudioStreamReader(std::unique_ptr<SoundBytes> bytes);
    ~AudioStreamReader();
    AudioStreamReader(const AudioStreamReader&) = delete;
    AudioStreamReader& operator=(const AudioStreamReader&) = delete;

    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    bool ogg() const { return _ogg; }
    // The frames a WAV header declares (0 when it declares none); 0 for Ogg.
    std::int64_t declaredFrames() const { return _declared; }

    // Up to `frames` frames into `out` (frames * channels floats, interleaved, -1 to 1); the number
    // read, fewer only at the end of the sound. Throws AudioDecoder::DecodeError for damaged data.
    std::int64_t Read(float* out, std::int64_t frames);
    // Back to the first frame; throws AudioDecoder::DecodeError when the stream cannot go back.
    void Rewind();

private:
    struct Decoder;

    std::unique_ptr<SoundBytes> _bytes;
    std::unique_ptr<Decoder> _decoder;
    int _channels = 0;
    int _frequency = 0;
    bool _ogg = false;
    std::int64_t _declared = 0;
};

}  // namespace engine
