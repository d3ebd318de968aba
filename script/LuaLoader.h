#pragma once
// The host's script-file loader: the runtime's loader (search paths, the registry of named script
// bundles, bundle mode) plus the hall's two script bundles, read from the data folder and descrambled.
// Constructing it makes it the runtime's current loader.

#include <string>

#include "runtime/ScriptLoader.h"
#include "script/ScriptHostSettings.h"

namespace Thistlecombe {

class LuaLoader : public lua::ScriptLoader {
public:
    explicit LuaLoader(ScriptHostSettings settings);

    // Registers the script bundle dataPath + "hall/" + the lower-cased name, when that file exists and
    // loads, under the name without ".abpack", lower-cased. Otherwise nothing happens, silently: the
    // main script then fails to load with the runtime's own error.
    void AddBundle(const std::string& bundleName);
    // The same for the bundle of another module: dataPath + game + "/" + the lower-cased name.
    void AddBundle(const std::string& game, const std::string& bundleName);

    const ScriptHostSettings& settings() const { return _settings; }

private:
    ScriptHostSettings _settings;
};

}  // namespace Thistlecombe
