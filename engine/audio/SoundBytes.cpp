#include "engine/audio/SoundBytes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

std::int64_t NewPosition(std::int64_t position, std::int64_t size, std::int64_t offset, int whence) {
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    const std::int64_t base = whence == SEEK_CUR ? position : whence == SEEK_END ? size : 0;
    if ((offset > 0 && base > size - offset) || base + offset < 0) return -1;
    return base + offset;
}

class MemoryBytes : public SoundBytes {
public:
    MemoryBytes(std::span<const std::uint8_t> bytes, std::shared_ptr<const std::vector<std::uint8_t>> owner)
        : _bytes(bytes), _owner(std::move(owner)) {}
    std::int64_t Length() const override { return static_cast<std::int64_t>(_bytes.size()); }
    std::int64_t Read(void* out, std::int64_t count) override {
        const std::int64_t size = Length();
        if (count <= 0 || _position >= size) return 0;
        const std::int64_t n = std::min(count, size - _position);
        std::memcpy(out, _bytes.data() + _position, static_cast<std::size_t>(n));
        _position += n;
        return n;
    }
    std::int64_t Seek(std::int64_t offset, int whence) override {
        const std::int64_t at = NewPosition(_position, Length(), offset, whence);
        if (at >= 0) _position = at;
        return at;
    }
    std::int64_t Tell() const override { return _position; }
    std::span<const std::uint8_t> Head(std::vector<std::uint8_t>&) override { return _bytes; }

private:
    std::span<const std::uint8_t> _bytes;
    std::shared_ptr<const std::vector<std::uint8_t>> _owner;
    std::int64_t _position = 0;
};

class FileBytes : public SoundBytes {
public:
    explicit FileBytes(const std::string& path) : _file(std::fopen(path.c_str(), "rb"), &std::fclose) {
        if (!_file) throw std::runtime_error("cannot open the sound file " + path);
        if (std::fseek(_file.get(), 0, SEEK_END) != 0 || (_size = std::ftell(_file.get())) < 0 ||
            std::fseek(_file.get(), 0, SEEK_SET) != 0)
            throw std::runtime_error("cannot read the sound file " + path);
    }
    std::int64_t Length() const override { return _size; }
    std::int64_t Read(void* out, std::int64_t count) override {
        if (count <= 0 || _position >= _size) return 0;
        const std::size_t n = std::fread(out, 1, static_cast<std::size_t>(std::min(count, _size - _position)), _file.get());
        _position += static_cast<std::int64_t>(n);
        return static_cast<std::int64_t>(n);
    }
    std::int64_t Seek(std::int64_t offset, int whence) override {
        const std::int64_t at = NewPosition(_position, _size, offset, whence);
        if (at < 0 || std::fseek(_file.get(), static_cast<long>(at), SEEK_SET) != 0) return -1;
        _position = at;
        return at;
    }
    std::int64_t Tell() const override { return _position; }
    std::span<const std::uint8_t> Head(std::vector<std::uint8_t>& scratch) override {
        const std::int64_t keep = _position;
        scratch.resize(static_cast<std::size_t>(std::min(_size, kHeadBytes)));
        Seek(0, SEEK_SET);
        scratch.resize(static_cast<std::size_t>(Read(scratch.data(), static_cast<std::int64_t>(scratch.size()))));
        Seek(keep, SEEK_SET);
        return scratch;
    }

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> _file;
    std::int64_t _size = 0;
    std::int64_t _position = 0;
};

}  // namespace

std::unique_ptr<SoundBytes> SoundBytes::View(std::span<const std::uint8_t> bytes) {
    return std::make_unique<MemoryBytes>(bytes, nullptr);
}

std::unique_ptr<SoundBytes> SoundBytes::Shared(std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    const std::span<const std::uint8_t> view(*bytes);
    return std::make_unique<MemoryBytes>(view, std::move(bytes));
}

std::unique_ptr<SoundBytes> SoundBytes::File(const std::string& path) { return std::make_unique<FileBytes>(path); }

}  // namespace engine
