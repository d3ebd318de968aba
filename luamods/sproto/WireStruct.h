#pragma once
// Reads the framing of one encoded sproto struct: a 16-bit count of field entries, the entries, and
// the data part that the entries with value 0 take their items from, in order. An entry n is a skip
// of (n + 1) / 2 tags when odd, an inline value n / 2 - 1 of the next tag when even and non-zero, and
// the next tag's data item (a 32-bit length and its bytes) when 0. The schema reader and the decoder
// both walk messages with it; it never reads outside the bytes it was given.

#include <cstddef>
#include <cstdint>

namespace sproto {

class WireStruct {
public:
    struct Field {
        std::uint32_t tag = 0;
        bool inlined = false;
        std::uint32_t value = 0;             // the inline value
        const std::uint8_t* data = nullptr;  // the data item, when not inlined
        std::uint32_t size = 0;
    };

    // Reads the header of the struct at `data`; false when the bytes cannot hold it.
    bool Open(const std::uint8_t* data, std::size_t size);
    // The next field with a value; false at the end or when the message is malformed (see failed()).
    bool Next(Field& field);
    bool failed() const { return _failed; }
    // The bytes the struct took, once Next has returned false without a failure.
    std::size_t consumed() const { return _cursor; }

private:
    const std::uint8_t* _data = nullptr;
    std::size_t _size = 0;
    std::size_t _entries = 0;
    std::size_t _entry = 0;
    std::size_t _cursor = 0;  // the next data item
    std::uint64_t _tag = 0;   // one past the tag of the last entry
    bool _failed = false;
};

}  // namespace sproto
