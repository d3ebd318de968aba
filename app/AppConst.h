#pragma once
// The build's switches and constants, the settings of the run (RunSettings), and the bundle scrambling step shared by the packer, the script
// bundle loader and the asset bundle loader.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/RunSettings.h"

namespace Thistlecombe {

class AppConst {
public:
    static constexpr bool DebugMode = false;
    static constexpr bool LuaByteMode = false;
    static constexpr bool LuaBundleMode = true;

    static constexpr int TimerInterval = 1;
    static constexpr int GameFrameRate = 60;
    static constexpr const char* AppName = "Thistlecombe";
    static constexpr const char* LuaTempDir = "Lua/";
    static constexpr const char* AppPrefix = "Thistlecombe_";
    static constexpr const char* ExtName = ".abpack";
    static constexpr const char* AssetDir = "StreamingAssets";
    static constexpr const char* HallName = "hall";
    static constexpr const char* SOCKET_TIMEOUT = "SOCKET_TIMEOUT";

    // The 12-character key of the scrambling step, fixed when the host is built.
    static const std::string ABEncryptKey;
    // The settings of this run (RunSettings.h), one value for the process.
    static const RunSettings& Settings();
    // Makes `settings` the current ones; throws std::invalid_argument, changing nothing, for a manifest
    // key that is not 64 hexadecimal digits. A negative script call budget is taken as none (0).
    static void Apply(RunSettings settings);
    // Its fields, as the host reads them.
    static bool UpdateMode() { return Settings().updateMode; }
    static bool AssetBundleMode() { return Settings().assetBundleMode; }
    static const std::string& CheckWebUrl() { return Settings().checkWebUrl; }
    static const std::string& UpdateWebUrl() { return Settings().updateWebUrl; }
    static const std::string& ManifestPublicKey() { return Settings().manifestPublicKey; }
    static std::chrono::milliseconds ScriptCallBudget() { return Settings().scriptCallBudget; }
    static const std::vector<std::string>& LooseScriptFolders() { return Settings().looseScriptFolders; }

    // XORs every byte with the key byte at (index mod 12), in place, and returns the same bytes; none
    // gives none. Its own inverse.
    static std::vector<std::uint8_t>* DecryptBundle(std::vector<std::uint8_t>* data);
    static void DecryptBundle(std::string& data);

    // The application's data folder followed by "/Thistlecombe".
    static std::string FrameworkRoot();
};

}  // namespace Thistlecombe
