#pragma once
// The runtime's base scripts (runtime/scripts/*.lua), compiled into the library at build time.

#include <span>
#include <string_view>

namespace lua::detail {

struct EmbeddedScript {
    std::string_view path;  // "runtime/event.lua"
    std::string_view text;
};

std::span<const EmbeddedScript> EmbeddedScripts();

}  // namespace lua::detail
