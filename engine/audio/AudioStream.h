#pragma once
// The file of a streamed clip: a sound too long to be kept decoded (AudioClip::kStreamSeconds), kept
// as its file's bytes (a bundle entry) or as the path of a file on disk, with what a check of the whole
// file found (channels, rate, frames). Each play opens a reader of its own (AudioStreamPlayback). Never
// changed once made; shared by the clip and its plays.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioStreamReader.h"

namespace engine {

class AudioStream {
public:
    AudioStream(std::shared_ptr<const std::vector<std::uint8_t>> bytes, AudioDecoder::Info info)
        : _bytes(std::move(bytes)), _info(info) {}
    AudioStream(std::string path, AudioDecoder::Info info) : _path(std::move(path)), _info(info) {}

    const AudioDecoder::Info& info() const { return _info; }
    // A reader at the first frame. Throws AudioDecoder::DecodeError, or std::runtime_error when the
    // file on disk cannot be opened any more.
    std::unique_ptr<AudioStreamReader> Open() const {
        return std::make_unique<AudioStreamReader>(_bytes ? SoundBytes::Shared(_bytes) : SoundBytes::File(_path));
    }

private:
    std::shared_ptr<const std::vector<std::uint8_t>> _bytes;
    std::string _path;
    AudioDecoder::Info _info;
};

}  // namespace engine
