#pragma once
// Reading JSON that nobody vouches for: bundle indexes, scene and prefab files. SceneLoader, Prefab and
// AssetBundle parse through here so that every such value is refused the same way when it is nested too
// deep or malformed, and so that a failure always carries the place it happened.
//
// The library's own parser is not recursive, but copying, comparing and printing a value are; a value
// nested deeper than kMaxDepth never gets that far. Values that passed are still best moved, not
// copied, out of the parsed tree.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::detail {

class UntrustedJson {
public:
    // Arrays and objects inside one another, counting the outermost. A scene's object tree at its
    // deepest (SceneLoader allows 128 levels) takes two levels per object plus a few for fields.
    static constexpr int kMaxDepth = 512;

    // A text that is not JSON or nests too deep. `offset` is the byte the parser stopped at, from 0;
    // `reason` says what was wrong, without a position.
    class Error : public std::runtime_error {
    public:
        Error(std::size_t offset, std::string reason);
        std::size_t offset() const { return _offset; }
        const std::string& reason() const { return _reason; }

    private:
        std::size_t _offset;
        std::string _reason;
    };

    // The parsed value. Throws Error, and never the library's own exceptions.
    static nlohmann::json Parse(std::string_view text);

    // "line:column" of the byte at `offset`, both from 1, the column counted in characters (UTF-8).
    static std::string LineColumn(std::string_view text, std::size_t offset);

    // The JSON pointer of a member of the value at `base`: "~" and "/" in the name are escaped.
    static std::string Pointer(std::string_view base, std::string_view name);
    // The JSON pointer of an element of the array at `base`.
    static std::string Pointer(std::string_view base, std::size_t index);
};

}  // namespace engine::detail
