#pragma once
// A byte array handed to or from a script: a copy of the bytes. Scripts see it as a Lua string.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lua {

class ByteString {
public:
    ByteString() = default;
    explicit ByteString(std::string bytes) : _bytes(std::move(bytes)) {}
    ByteString(const void* data, std::size_t size) : _bytes(static_cast<const char*>(data), size) {}
    explicit ByteString(const std::vector<std::uint8_t>& bytes) : _bytes(bytes.begin(), bytes.end()) {}

    const std::string& bytes() const { return _bytes; }
    std::string_view view() const { return _bytes; }
    std::size_t size() const { return _bytes.size(); }
    const std::uint8_t* data() const { return reinterpret_cast<const std::uint8_t*>(_bytes.data()); }
    std::vector<std::uint8_t> ToVector() const { return {_bytes.begin(), _bytes.end()}; }

    bool operator==(const ByteString&) const = default;

private:
    std::string _bytes;
};

}  // namespace lua
