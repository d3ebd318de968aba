#pragma once
// The host's script-file loader: the runtime's loader (search paths, the registry of named script
// bundles, bundle mode) plus the hall's two script bundles, read from the data folder and descrambled.
// Constructing it makes it the runtime's current loader.

#include <string>

#include "runtime/ScriptLoader.h"

namespace Thistlecombe {

class LuaLoader : public lua::ScriptLoader {
public:
    LuaLoader();

    // Registers the script bundle DataPath + "hall/" + the lower-cased name, when that file exists and
    // loads, under the name without ".abpack", lower-cased. Otherwise nothing happens.
    void AddBundle(const std::string& bundleName);
    // The same for the bundle of another module: DataPath + game + "/" + the lower-cased name.
    void AddBundle(const std::string& game, const std::string& bundleName);
};

}  // namespace Thistlecombe
