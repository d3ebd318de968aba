#pragma once
// The build's switches and constants, and the bundle scrambling step shared by the packer, the script
// bundle loader and the asset bundle loader.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Thistlecombe {

class AppConst {
public:
    static constexpr bool DebugMode = false;
    // Online update: the hall is compared with the check server's manifest and brought up to date;
    // a data folder with a manifest is not extracted again. Off (local update): no check and no
    // download, and the packaged hall is extracted again whenever its manifest differs. A setting of the
    // run, true unless set (tests and the development runs of app/main turn it off).
    static inline bool UpdateMode = true;
    static constexpr bool LuaByteMode = false;
    static constexpr bool LuaBundleMode = true;
    // Assets come from asset bundles: the hall's start-up loads its bundle manifest first. A setting of
    // the run, true unless set (a development hall without a bundle manifest runs with it off).
    static inline bool AssetBundleMode = true;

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
    // The check server's and the resource server's base URLs, each ending in "StreamingAssets/".
    // Settings: see SetServerUrls.
    static std::string CheckWebUrl();
    static std::string UpdateWebUrl();
    static void SetServerUrls(std::string checkWebUrl, std::string updateWebUrl);

    // The Ed25519 public key that signs the manifests (64 hexadecimal digits, the raw 32-byte key).
    // When set, the check also fetches files.txt.sig beside files.txt and refuses a manifest whose
    // signature is missing or wrong. Empty (the default): manifests are not signed. Set it beside the
    // server URLs; SetManifestPublicKey throws std::invalid_argument for a text that is not a key.
    static std::string ManifestPublicKey();
    static void SetManifestPublicKey(std::string publicKeyHex);

    // The longest one call from the host into the scripts may run before it is interrupted with a
    // script error naming it; zero means no limit. A setting (10 seconds unless set).
    static std::chrono::milliseconds ScriptCallBudget();
    static void SetScriptCallBudget(std::chrono::milliseconds budget);

    // XORs every byte with the key byte at (index mod 12), in place, and returns the same bytes; none
    // gives none. Its own inverse.
    static std::vector<std::uint8_t>* DecryptBundle(std::vector<std::uint8_t>* data);
    static void DecryptBundle(std::string& data);

    // The application's data folder followed by "/Thistlecombe".
    static std::string FrameworkRoot();
};

}  // namespace Thistlecombe
