#include "luamods/sproto/WireStruct.h"

#include "luamods/sproto/detail/Bytes.h"

namespace sproto {

bool WireStruct::Open(const std::uint8_t* data, std::size_t size) {
    _data = data;
    _size = size;
    _entry = 0;
    _tag = 0;
    _failed = true;
    if (size < 2) return false;
    _entries = detail::ReadU16(data);
    _cursor = 2 + 2 * _entries;
    if (_cursor > size) return false;
    _failed = false;
    return true;
}

bool WireStruct::Next(Field& field) {
    while (!_failed && _entry < _entries) {
        const std::uint32_t n = detail::ReadU16(_data + 2 + 2 * _entry++);
        if (n & 1) {
            _tag += (n + 1) / 2;
            continue;
        }
        field.tag = static_cast<std::uint32_t>(_tag);
        ++_tag;
        if (_tag > 0xffffffffu) {
            _failed = true;
            return false;
        }
        if (n != 0) {
            field.inlined = true;
            field.value = n / 2 - 1;
            field.data = nullptr;
            field.size = 0;
            return true;
        }
        if (_size - _cursor < 4) {
            _failed = true;
            return false;
        }
        const std::uint32_t length = detail::ReadU32(_data + _cursor);
        if (_size - _cursor - 4 < length) {
            _failed = true;
            return false;
        }
        field.inlined = false;
        field.value = 0;
        field.data = _data + _cursor + 4;
        field.size = length;
        _cursor += 4 + static_cast<std::size_t>(length);
        return true;
    }
    return false;
}

}  // namespace sproto
