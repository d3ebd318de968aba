#include "runtime/ScriptLoader.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/AsciiCase.h"
#include "engine/io/FileRead.h"
#include "runtime/detail/EmbeddedScripts.h"

namespace lua {

namespace {

ScriptLoader* current = nullptr;

std::optional<std::string> ReadRealFile(const std::filesystem::path& path) { return engine::ReadFileText(path); }

}  // namespace

ScriptLoader::ScriptLoader() { current = this; }

ScriptLoader::ScriptLoader(NotCurrent) {}

ScriptLoader::~ScriptLoader() {
    if (current == this) current = nullptr;
}

ScriptLoader* ScriptLoader::Current() { return current; }

void ScriptLoader::AddSearchPath(std::string folder) {
    if (std::find(_searchPaths.begin(), _searchPaths.end(), folder) == _searchPaths.end())
        _searchPaths.push_back(std::move(folder));
}

void ScriptLoader::RegisterBundle(const std::string& name, std::unique_ptr<ScriptBundle> bundle) {
    std::string key = engine::ToLowerAscii(name);
    for (auto& [existing, owned] : _bundles) {
        if (existing == key) {
            owned = std::move(bundle);
            return;
        }
    }
    _bundles.emplace_back(std::move(key), std::move(bundle));
}

const ScriptBundle* ScriptLoader::FindBundle(const std::string& name) const {
    const std::string key = engine::ToLowerAscii(name);
    for (const auto& [existing, owned] : _bundles)
        if (existing == key) return owned.get();
    return nullptr;
}

std::vector<std::string> ScriptLoader::BundleNames() const {
    std::vector<std::string> names;
    for (const auto& entry : _bundles) names.push_back(entry.first);
    return names;
}

std::optional<std::string> ScriptLoader::ModulePath(std::string_view moduleName) {
    if (moduleName.empty() || moduleName.find('\0') != std::string_view::npos) return std::nullopt;
    std::string name(moduleName);
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.front() == '/' || (name.size() >= 2 && name[1] == ':')) return std::nullopt;
    constexpr std::string_view extension = ".lua";
    if (name.size() > extension.size() && name.ends_with(extension)) name.resize(name.size() - extension.size());
    // Dots separate folders, so ".." turns into empty segments, refused below with the others.
    std::replace(name.begin(), name.end(), '.', '/');
    std::size_t start = 0;
    while (true) {
        const auto slash = name.find('/', start);
        const auto length = (slash == std::string::npos ? name.size() : slash) - start;
        if (length == 0) return std::nullopt;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return name + ".lua";
}

std::optional<std::string> ScriptLoader::ReadFile(const std::string& fileName) const {
    const auto path = ModulePath(fileName);
    if (!path) return std::nullopt;
    if (_bundleMode) {
        for (const auto& [name, bundle] : _bundles)
            if (bundle)
                if (auto text = bundle->Read(*path)) return text;
    } else {
        for (const auto& folder : _searchPaths)
            if (auto text = ReadRealFile(std::filesystem::path(folder) / *path)) return text;
    }
    for (const auto& script : detail::EmbeddedScripts())
        if (script.path == *path) return std::string(script.text);
    return std::nullopt;
}

}  // namespace lua
