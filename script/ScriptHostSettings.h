#pragma once
// What the script host takes from the application: where the scripts are, how script bundles are named
// and descrambled, and the platform. The application fills it in when it adds the script host, so the
// script host itself knows nothing of the application's classes.

#include <chrono>
#include <cstddef>
#include <string>

namespace Thistlecombe {

struct ScriptHostSettings {
    // Loose script files are searched in frameworkRoot + "/Lua".
    std::string frameworkRoot;
    // The data folder, ending in "/": module folders with their script bundles live below it.
    std::string dataPath;
    // The main module, whose folder holds the hall's two script bundles.
    std::string hallName = "hall";
    // The extension of bundle files, stripped from the registered bundle names.
    std::string bundleExtension = ".abpack";
    // Whether scripts are read from the registered script bundles (true) or loose files.
    bool bundleMode = true;
    // The key of the bundle scrambling step. A secret: never logged.
    std::string bundleKey;
    // The longest one call from the host into the scripts may run; zero: no limit. A call over it is
    // interrupted with a lua::ScriptError that names it.
    std::chrono::milliseconds callBudget{0};
    // The scripts' memory budget during a call (lua::State::SetMemoryBudget); zero: none.
    std::size_t memoryBudget = 0;
    // The platform name the application reports ("ANDROID", "IOS", "WIN32", "OSX", "UNKNOWN").
    std::string platform;
};

}  // namespace Thistlecombe
