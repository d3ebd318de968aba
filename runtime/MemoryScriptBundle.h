#pragma once
// A script bundle held in memory: relative path -> file contents.

#include <map>
#include <optional>
#include <string>

#include "runtime/ScriptBundle.h"

namespace lua {

class MemoryScriptBundle : public ScriptBundle {
public:
    MemoryScriptBundle() = default;
    explicit MemoryScriptBundle(std::map<std::string, std::string> files) : _files(std::move(files)) {}

    void Add(std::string path, std::string contents) { _files[std::move(path)] = std::move(contents); }
    std::optional<std::string> Read(const std::string& path) const override;

private:
    std::map<std::string, std::string> _files;
};

}  // namespace lua
