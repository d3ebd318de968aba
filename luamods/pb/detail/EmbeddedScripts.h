#pragma once
// The Lua programs of the pb module (luamods/pb/*.lua), compiled into the library at build time.

#include <span>
#include <string_view>

namespace luamods::pb::detail {

struct EmbeddedScript {
    std::string_view path;  // "pb/PbFastPath.lua"
    std::string_view text;
};

std::span<const EmbeddedScript> EmbeddedScripts();

}  // namespace luamods::pb::detail
