#include "runtime/MemoryScriptBundle.h"

namespace lua {

std::optional<std::string> MemoryScriptBundle::Read(const std::string& path) const {
    auto it = _files.find(path);
    if (it == _files.end()) return std::nullopt;
    return it->second;
}

}  // namespace lua
