#include "engine/audio/WavWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::size_t kHeaderBytes = 44;
// The data chunk's size is 32 bits wide; past it the file keeps the largest size that fits.
constexpr std::uint64_t kMaxDataBytes = 0xffffffffu - kHeaderBytes;

void Put32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(std::uint8_t* at, std::uint16_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

bool WriteAll(int fd, const void* bytes, std::size_t size, off_t at = -1) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    while (size > 0) {
        const ssize_t n = at < 0 ? ::write(fd, p, size) : ::pwrite(fd, p, size, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
        if (at >= 0) at += n;
    }
    return true;
}

}  // namespace

WavWriter::WavWriter(std::string path, int channels, int frequency)
    : _path(std::move(path)), _temporary(_path + ".part"), _channels(channels), _frequency(frequency) {
    _fd = ::open(_temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (_fd < 0) throw std::runtime_error("cannot write the sound file " + _path + ": " + std::strerror(errno));
    if (!WriteHeader()) _failed = true;
}

WavWriter::~WavWriter() { Close(); }

bool WavWriter::WriteHeader() {
    std::array<std::uint8_t, kHeaderBytes> h{};
    const std::uint32_t data = static_cast<std::uint32_t>(std::min(_dataBytes, kMaxDataBytes));
    std::memcpy(h.data(), "RIFF", 4);
    Put32(h.data() + 4, static_cast<std::uint32_t>(36 + data));
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    Put32(h.data() + 16, 16);
    Put16(h.data() + 20, 3);  // IEEE float
    Put16(h.data() + 22, static_cast<std::uint16_t>(_channels));
    Put32(h.data() + 24, static_cast<std::uint32_t>(_frequency));
    Put32(h.data() + 28, static_cast<std::uint32_t>(_frequency * _channels * 4));
    Put16(h.data() + 32, static_cast<std::uint16_t>(_channels * 4));
    Put16(h.data() + 34, 32);
    std::memcpy(h.data() + 36, "data", 4);
    Put32(h.data() + 40, data);
    return WriteAll(_fd, h.data(), h.size(), 0);
}

void WavWriter::Append(const float* interleaved, std::int64_t frames) noexcept {
    if (_fd < 0 || _failed || frames <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(frames) * _channels * sizeof(float);
    if (_dataBytes + bytes > kMaxDataBytes) return;
    if (!WriteAll(_fd, interleaved, bytes, static_cast<off_t>(kHeaderBytes + _dataBytes))) _failed = true;
    else _dataBytes += bytes;
}

bool WavWriter::Close() {
    if (_fd < 0) return !_failed;
    if (!_failed && !WriteHeader()) _failed = true;
    if (::close(_fd) != 0) _failed = true;
    _fd = -1;
    if (!_failed && std::rename(_temporary.c_str(), _path.c_str()) != 0) _failed = true;
    if (_failed) std::remove(_temporary.c_str());
    return !_failed;
}

}  // namespace engine
