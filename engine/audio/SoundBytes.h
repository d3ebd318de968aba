#pragma once
// The bytes of a sound file as the decoders read them: in memory (a clip's file held whole, as a
// bundle entry is) or a file on disk read a block at a time. One reader a SoundBytes: each keeps its
// own position. Used by AudioDecoder to check and decode a file and by AudioStreamReader to stream it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class SoundBytes {
public:
    SoundBytes() = default;
    virtual ~SoundBytes() = default;
    SoundBytes(const SoundBytes&) = delete;
    SoundBytes& operator=(const SoundBytes&) = delete;

    // Bytes a span holds: the caller keeps them alive while the reader is used.
    static std::unique_ptr<SoundBytes> View(std::span<const std::uint8_t> bytes);
    // Bytes shared with their owner (a streamed clip): kept alive by the reader.
    static std::unique_ptr<SoundBytes> Shared(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
    // The file at `path`; throws std::runtime_error naming it when it cannot be opened.
    static std::unique_ptr<SoundBytes> File(const std::string& path);

    virtual std::int64_t Length() const = 0;
    // Up to `count` bytes from the position into `out`; the number read (0 at the end or on an error).
    virtual std::int64_t Read(void* out, std::int64_t count) = 0;
    // SEEK_SET, SEEK_CUR or SEEK_END; the new position, or -1 (the position unchanged) outside the file.
    virtual std::int64_t Seek(std::int64_t offset, int whence) = 0;
    virtual std::int64_t Tell() const = 0;
    // The start of the file for the checks of its header: all of it in memory, the first kHeadBytes of
    // a file on disk (read into `scratch`).
    virtual std::span<const std::uint8_t> Head(std::vector<std::uint8_t>& scratch) = 0;

    static constexpr std::int64_t kHeadBytes = std::int64_t{1} << 20;
};

}  // namespace engine
