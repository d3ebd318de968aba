#pragma once
// A named collection of script files that the script loader reads in bundle mode, by relative path
// ("Logic/Game.lua"). The host adapts its asset bundles to it; MemoryScriptBundle keeps files in memory.

#include <optional>
#include <string>

namespace lua {

class ScriptBundle {
public:
    virtual ~ScriptBundle() = default;
    // The file's bytes, or none if the bundle has no such file.
    virtual std::optional<std::string> Read(const std::string& path) const = 0;
};

}  // namespace lua
