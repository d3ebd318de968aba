#pragma once
// What the asset bundle manager takes from the application: where the module folders are, as a URL
// prefix, and the key that descrambles bundles. Filled in by the application when it adds the manager.

#include <string>

namespace Thistlecombe {

struct ResourceManagerSettings {
    // The URL prefix of the data folder, ending in "/" (the application's relative path,
    // "file:///" + the data folder on a device). Bundles are read from baseUrl + hallName + "/" + path.
    std::string baseUrl;
    // The main module, whose folder holds every bundle and the manifest bundle.
    std::string hallName = "hall";
    // The key of the bundle scrambling step. A secret: never logged.
    std::string bundleKey;
};

}  // namespace Thistlecombe
