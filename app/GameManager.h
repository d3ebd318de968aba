#pragma once
// The resource update controller: keeps each module's data folder up to date and starts the hall's
// scripts. For one module it runs up to four steps, each a routine of this component:
//
//   extract     copy the packaged copy into the data folder when there is none there (or, in local
//               update mode, when the packaged manifest differs);
//   check       fetch the module's files.txt from the check server (10 seconds at most), replace the
//               data folder's manifest with it and list every file whose local MD5 differs;
//   update      download the listed files one after another from the resource server;
//   initialise  load the module's bundle manifest and, for the hall, start the scripts.
//
// At its creation it runs them for "hall" by itself and reports to `updateState` (the splash view);
// scripts run them for game modules (ExtractResource, CheckResource, UpdateResource, ResourceInited)
// and hear back through the script module "DownloadManager".
//
// Everything from the servers and the package is untrusted: a manifest with a path that would leave
// the module folder, or a line that is not path|md5|size (FileManifest), fails the check (or skips the
// extraction) before anything is written. With a manifest public key set (AppConst::ManifestPublicKey),
// the check also fetches files.txt.sig and refuses a manifest whose Ed25519 signature does not verify,
// or whose version (FileManifest) is lower than the highest one accepted before for the module (kept
// in the preferences as "Thistlecombe_ManifestVersion_<module>"), so that nobody can roll a module
// back to an older signed manifest.
// A module name is one plain folder name; any other fails its step with nothing written. Every file
// written goes through a temporary name and a rename; the check removes what an interrupted run left
// of such names in the module folder (LeftoverFiles).
//
// A failure is never reported as success. A step that fails for any reason (a full disk, a folder
// that cannot be written) ends with its failure report: "UpdateFailed" to `updateState` for the hall,
// "ExtractFailed", "CheckFailed" or "DownloadFailed" to the scripts, and the reason (the URL, the HTTP
// status or the cause) as an engine warning. A script error inside a notification or a script's
// `updateState` is written to the engine log and changes nothing in the update.
//
// Development option: the hall's scripts can come from folders of loose scripts instead of the script
// bundles (SetLooseScriptFolders).

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/NotificationData.h"
#include "app/UpdateFile.h"
#include "app/UpdateStateDelegate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"
#include "runtime/Value.h"

struct DateTime;

namespace Thistlecombe {

class GameManager : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("Thistlecombe.GameManager")

    // True once the current host's hall has started its first script; never cleared while that host
    // lives (the scripts read it as GameManager.Initialize).
    static bool Initialize();

    // True once the latest hall start-up routine ended, with or without success; StartupFailed tells
    // which (a failed check or download, a missing service, a failing main script).
    bool StartupFinished() const { return _startupFinished; }
    bool StartupFailed() const { return _startupFailed; }

    // Runs the hall start-up routine again from its first step (the splash view's retry).
    void CheckExtractResource();
    // The steps for one module, reported to the script module "DownloadManager".
    void ExtractResource(const std::string& gameName);
    void CheckResource(const std::string& gameName);
    // Downloads the list of the last check, whichever module it was for.
    void UpdateResource(const std::string& gameName);
    // Loads the module's bundle manifest, then calls "DownloadManager"."ResourceInited".
    void ResourceInited(const std::string& gameName);

    // The receiver of the start-up reports; empty: none are sent.
    UpdateStateDelegate updateState;

    // The state of the current update step and the result of the last check.
    std::vector<std::string> downloadedFiles;
    std::vector<std::string> downloadFailedFiles;
    std::int32_t curFileCount = 0;
    std::int64_t downloadingSize = 0;
    std::int64_t receivedSize = 0;
    std::int32_t filesSize = 0;
    bool isDownloadSuccess = false;
    bool isCheckUpdateSuccess = false;
    std::vector<UpdateFile> updateFiles;

    // The cache-defeating stamp of a local time: year, minute, day, hour (12-hour clock), minute and
    // second, each but the year in two digits ("yyyymmddhhmmss" with mm the minute).
    static std::string Stamp(const DateTime& local);
    // The progress line of the hall's download: file `current` of `count`, the total and loaded sizes in
    // megabytes with two decimals, the total shown as at least 0.01.
    static std::string ProgressText(std::int32_t current, std::size_t count, std::int32_t totalBytes,
                                    std::int64_t loadedBytes);
    // The platform part of the server paths: "android", "ios", "win32" or "unknow".
    static std::string UpdatePlatformName();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _scriptsStarted = false;
    engine::Routine HallStartup();
    engine::Routine ExtractStep(std::string gameName, bool callLua);
    engine::Routine CheckStep(std::string gameName, bool callLua);
    engine::Routine UpdateStep(bool callLua);
    engine::Routine CompletionWait(std::string file, bool callLua);
    engine::Routine InitializeHall(std::string gameName);
    // Fetches `url` within the check's time limit. Sets `timedOut` or `failure` (the error text) when it
    // does not answer in time or fails; otherwise returns the body.
    engine::Routine Fetch(std::string url, std::vector<std::uint8_t>& body, bool& timedOut, std::string& failure);
    // Reads the packaged file `source` (a jar:file URL on Android, else a path); nullopt with the reason
    // in `failure` when it cannot be read.
    engine::Routine ReadPackaged(std::string source, std::optional<std::vector<std::uint8_t>>& bytes,
                                 std::string& failure);

    void BeginDownload(const UpdateFile& file);
    void OnDownloadEvent(const NotificationData& ev);
    void ResetDownloadData();
    void Report(const char* status, const std::string& desc, std::int64_t curSize = 0, std::int64_t totalSize = 0);
    void OnCheckTimeOut(const std::string& url, bool callLua);
    void OnCheckFailed(const std::string& url, bool callLua);
    void OnDownloadFailed(const std::string& path, bool callLua);
    // Checks the manifest's signature when a public key is set; the reason of a refusal, or nullopt.
    engine::Routine CheckSignature(std::string url, const std::vector<std::uint8_t>& manifest, bool& timedOut,
                                   std::optional<std::string>& refusal);
    // Calls "DownloadManager".`func`; a script error is logged and goes no further.
    void Notify(const char* func, std::initializer_list<lua::Value> args = {});
    void OnExtractFailed(const std::string& gameName, const std::string& reason, bool callLua);
    void OnCheckFailureReason(const std::string& reason);

    bool _startupFinished = false;
    bool _startupFailed = false;
    bool _extractFailed = false;  // of the latest extract step
    // What downloadedFiles and downloadFailedFiles hold, for the completion wait's look-up once a
    // frame: a scan of the lists would cost as much as the files downloaded so far.
    std::unordered_set<std::string> _downloadedIndex;
    std::unordered_set<std::string> _failedIndex;
    // The last progress line and what it was made of.
    struct ProgressKey {
        std::int32_t current = -1;
        std::size_t count = 0;
        std::int32_t total = 0;
        std::int64_t loaded = 0;
        bool operator==(const ProgressKey&) const = default;
    };
    ProgressKey _progressKey;
    std::string _progressText;
    int _downloadsRunning = 0;    // download routines of this controller that have not ended
};

}  // namespace Thistlecombe
