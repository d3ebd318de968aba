#pragma once
// What the asset bundle manager takes from the application: where the module folders are, as a URL
// prefix, the key that descrambles bundles, and where its error lines go. Filled in by the application
// when it adds the manager.

#include <functional>
#include <string>

namespace Thistlecombe {

struct ResourceManagerSettings {
    // The URL prefix of the data folder, ending in "/" (the application's relative path,
    // "file:///" + the data folder on a device). Bundles are read from baseUrl + hallName + "/" + path.
    std::string baseUrl;
    // The main module, whose folder holds every bundle and the manifest bundle, and whose manifest
    // resolves short bundle names and dependencies.
    std::string hallName = "hall";
    // The extension that marks a bundle name; other names are used as they are.
    std::string bundleExtension = ".abpack";
    // The key of the bundle scrambling step. A secret: never logged. Must not be empty.
    std::string bundleKey;
    // Receives the manager's error lines ("www error : ..."); the host's logging facade when empty.
    std::function<void(const std::string&)> errorLog;
    // Empties the host's audio pool; called at the end of every bundle unload (nothing when empty).
    std::function<void()> cleanAudioPool;
};

}  // namespace Thistlecombe
