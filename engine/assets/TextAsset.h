#pragma once
// The contents of a text file shipped in a bundle, as an engine asset (Engine::AddAsset). `text` is
// the bytes as they are (UTF-8 expected, not checked); `bytes` the same bytes. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class TextAsset : public Object {
public:
    TextAsset(std::vector<std::uint8_t> bytes, std::string name = {}) : Object(std::move(name)), _bytes(std::move(bytes)) {}

    ENGINE_TYPE_NAME("TextAsset")
    std::string text() const { return std::string(_bytes.begin(), _bytes.end()); }
    const std::vector<std::uint8_t>& bytes() const { return _bytes; }

private:
    std::vector<std::uint8_t> _bytes;
};

}  // namespace engine
