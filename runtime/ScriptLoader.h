#pragma once
// The script-file loader behind `require` and State::DoFile. A module name ("Logic/Game" or
// "Logic.Game") names the file "Logic/Game.lua", looked up
//   - in bundle mode: in the registered script bundles, in registration order;
//   - otherwise: in the search paths (real files), in the order they were added;
//   - then among the runtime's own base scripts ("runtime/event.lua", ...).
// A name that would leave the script folders (an absolute path, "..") is refused.
//
// There is one current loader: a loader makes itself current when it is made (the host's loader is
// made before its state, which takes the current one) and stops being current when it goes.
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/ScriptBundle.h"

namespace lua {

class ScriptLoader {
public:
    ScriptLoader();
    // A loader that does not become current (a state's private loader).
    struct NotCurrent {};
    explicit ScriptLoader(NotCurrent);
    virtual ~ScriptLoader();
    ScriptLoader(const ScriptLoader&) = delete;
    ScriptLoader& operator=(const ScriptLoader&) = delete;

    // The current loader, or nullptr.
    static ScriptLoader* Current();

    void AddSearchPath(std::string folder);
    const std::vector<std::string>& searchPaths() const { return _searchPaths; }

    // Whether scripts are read from the registered bundles rather than the search paths.
    void SetBundleMode(bool on) { _bundleMode = on; }
    bool bundleMode() const { return _bundleMode; }

    // Registers `bundle` under `name` in lower case; registering a name again replaces that bundle in
    // its place.
    void RegisterBundle(const std::string& name, std::unique_ptr<ScriptBundle> bundle);
    // The bundle registered under `name` (compared in lower case), or nullptr.
    const ScriptBundle* FindBundle(const std::string& name) const;
    std::vector<std::string> BundleNames() const;

    // The bytes of the script file for `fileName`, found as described above; none if it is not found or
    // the name is refused.
    virtual std::optional<std::string> ReadFile(const std::string& fileName) const;

    // The relative file path for a module name ("Logic.Game" -> "Logic/Game.lua", "Logic/Game.lua"
    // stays), or none for a refused name: empty, absolute, with a drive letter, or with an empty or
    // ".." segment.
    static std::optional<std::string> ModulePath(std::string_view moduleName);

private:
    std::vector<std::string> _searchPaths;
    std::vector<std::pair<std::string, std::unique_ptr<ScriptBundle>>> _bundles;
    bool _bundleMode = false;
};

}  // namespace lua
