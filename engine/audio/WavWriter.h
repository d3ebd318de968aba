#pragma once
// Writes a 32-bit float WAV file as its frames come, to a temporary name beside the file, renamed to
// the file by Close (or by the destructor) once the header holds the final length: a run that ends
// early leaves no half file under the name. Append makes no allocation and takes no lock (a plain
// write to the file), so the mixing thread's output can call it.

#include <cstdint>
#include <string>

namespace engine {

class WavWriter {
public:
    // Throws std::runtime_error naming the file when it cannot be created.
    WavWriter(std::string path, int channels, int frequency);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // `frames` frames of `channels` floats each. A failed write is remembered (failed()), not thrown.
    void Append(const float* interleaved, std::int64_t frames) noexcept;
    // Writes the header and renames; false (the temporary file removed) when any write failed.
    bool Close();
    bool failed() const { return _failed; }
    const std::string& path() const { return _path; }

private:
    bool WriteHeader();

    std::string _path;
    std::string _temporary;
    int _fd = -1;
    int _channels;
    int _frequency;
    std::uint64_t _dataBytes = 0;
    bool _failed = false;
};

}  // namespace engine
