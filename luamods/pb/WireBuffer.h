#pragma once
// A growable byte buffer that protocol-buffer values are written into. It raises no Lua error and
// throws only std::bad_alloc; positions are offsets, so a reference survives growth.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace luamods::pb {

class WireBuffer {
public:
    WireBuffer() = default;
    WireBuffer(const WireBuffer&) = delete;
    WireBuffer& operator=(const WireBuffer&) = delete;
    ~WireBuffer() { std::free(_data); }

    std::size_t Size() const { return _size; }
    const char* Data() const { return _data; }
    std::string_view View() const { return {_data, _size}; }
    void Clear() { _size = 0; }
    void Truncate(std::size_t size) {
        if (size < _size) _size = size;
    }

    void Reserve(std::size_t extra) {
        if (_capacity - _size >= extra) return;
        std::size_t capacity = _capacity ? _capacity : 256;
        while (capacity - _size < extra) capacity *= 2;
        void* grown = std::realloc(_data, capacity);
        if (!grown) throw std::bad_alloc();
        _data = static_cast<char*>(grown);
        _capacity = capacity;
    }

    void PutByte(std::uint8_t byte) {
        Reserve(1);
        _data[_size++] = static_cast<char>(byte);
    }

    void PutVarint(std::uint64_t value) {
        Reserve(10);
        while (value >= 0x80) {
            _data[_size++] = static_cast<char>((value & 0x7f) | 0x80);
            value >>= 7;
        }
        _data[_size++] = static_cast<char>(value);
    }

    void PutFixed32(std::uint32_t value) {
        Reserve(4);
        std::memcpy(_data + _size, &value, 4);
        _size += 4;
    }

    void PutFixed64(std::uint64_t value) {
        Reserve(8);
        std::memcpy(_data + _size, &value, 8);
        _size += 8;
    }

    void PutBytes(const char* data, std::size_t size) {
        Reserve(size);
        if (size) std::memcpy(_data + _size, data, size);
        _size += size;
    }

    void PutLengthDelimited(const char* data, std::size_t size) {
        PutVarint(size);
        PutBytes(data, size);
    }

    // Starts a length-delimited value whose length is known only at its end: one byte is kept for the
    // length and FinishLength moves the value if the length needs more.
    std::size_t BeginLength() {
        PutByte(0);
        return _size;
    }

    void FinishLength(std::size_t start) {
        const std::size_t length = _size - start;
        if (length < 0x80) {
            _data[start - 1] = static_cast<char>(length);
            return;
        }
        std::size_t bytes = 1;
        for (std::size_t v = length; v >= 0x80; v >>= 7) ++bytes;
        Reserve(bytes - 1);
        std::memmove(_data + start + bytes - 1, _data + start, length);
        std::size_t at = start - 1;
        std::size_t v = length;
        while (v >= 0x80) {
            _data[at++] = static_cast<char>((v & 0x7f) | 0x80);
            v >>= 7;
        }
        _data[at] = static_cast<char>(v);
        _size += bytes - 1;
    }

    // Inserts the varint `value` at `offset`, moving what follows.
    void InsertVarint(std::size_t offset, std::uint64_t value) {
        std::uint8_t bytes[10];
        std::size_t count = 0;
        while (value >= 0x80) {
            bytes[count++] = static_cast<std::uint8_t>((value & 0x7f) | 0x80);
            value >>= 7;
        }
        bytes[count++] = static_cast<std::uint8_t>(value);
        Reserve(count);
        std::memmove(_data + offset + count, _data + offset, _size - offset);
        std::memcpy(_data + offset, bytes, count);
        _size += count;
    }

    // Where in a buffer the fast path finds its data pointer and its size.
    static std::size_t DataOffset() { return offsetof(WireBuffer, _data); }
    static std::size_t SizeOffset() { return offsetof(WireBuffer, _size); }

private:
    char* _data = nullptr;
    std::size_t _size = 0;
    std::size_t _capacity = 0;
};

}  // namespace luamods::pb
