#include "app/GameManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <system_error>

#include "app/AppConst.h"
#include "app/DownloadEvent.h"
#include "app/DownloadManager.h"
#include "app/FileManifest.h"
#include "app/Game.h"
#include "app/LeftoverFiles.h"
#include "app/ManifestSignature.h"
#include "app/NotificationConst.h"
#include "app/Util.h"
#include "engine/core/Application.h"
#include "engine/core/AsciiCase.h"
#include "engine/io/AtomicFile.h"
#include "engine/core/Debug.h"
#include "engine/io/FileRead.h"
#include "engine/io/Preferences.h"
#include "engine/web/WebRequest.h"
#include "log/OneLog.h"
#include "media/FileUtility.h"
#include "script/LuaManager.h"
#include "script/ResourceManager.h"
#include "util/DateTime.h"
#include "util/StringUtility.h"
#include "util/TimeUtility.h"
#include "util/TimeoutAsyncOperation.h"
#include "engine/core/AsciiText.h"

namespace Thistlecombe {


namespace fs = std::filesystem;

namespace {


constexpr int kCheckTimeoutSeconds = 10;

const char* kTimeOutMessage = "<color=red>检测资源超时！请检测网络，点击任意位置重试（或退出重进）</color>";
const char* kCheckFailedMessage = "<color=red>检测资源失败！请检测网络，点击任意位置重试（或退出重进）</color>";
const char* kDownloadFailedMessage = "<color=red>加载资源失败！请检测网络，点击任意位置重试（或退出重进）</color>";
const char* kExtractFailedMessage = "<color=red>解压资源失败！请检测存储空间，点击任意位置重试（或退出重进）</color>";

template <class T>
T* Service() {
    Game* game = Game::Instance();
    return game ? game->services().Get<T>() : nullptr;
}

bool IsAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

// A text from a script or a package as a log line shows it: at most 200 bytes.
std::string Shown(const std::string& text) {
    constexpr std::size_t kShown = 200;
    if (text.size() <= kShown) return text;
    return text.substr(0, kShown) + "... (" + std::to_string(text.size()) + " bytes)";
}

// A module name is one plain folder name: it becomes a folder of the data folder and part of URLs.
void RequireModuleName(const std::string& name) {
    if (!FileManifest::IsPlainName(name))
        throw std::invalid_argument("the module name '" + Shown(name) + "' is not one plain folder name");
}

// The preferences key of the highest signed manifest version accepted for a module.
std::string VersionKey(const std::string& gameName) { return std::string(AppConst::AppPrefix) + "ManifestVersion_" + gameName; }

std::int64_t AcceptedVersion(const std::string& gameName) {
    const std::string text = engine::PlayerPrefs::GetString(VersionKey(gameName));
    std::int64_t version = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), version);
    return ec == std::errc() && end == text.data() + text.size() ? version : 0;
}

// The server folder of a module: "<channel>/<platform>/<module>/", the channel (the packaged text
// resource "channel", without surrounding blanks) left out when there is none.
std::string ServerModulePath(const std::string& gameName) {
    const std::string channel(engine::TrimAscii(FileUtility::LoadTextFromResources("channel").value_or("")));
    if (!channel.empty() && !FileManifest::IsPlainName(channel))
        throw std::invalid_argument("the channel '" + Shown(channel) + "' (Resources/channel.txt) is not one plain folder name");
    return (channel.empty() ? "" : channel + "/") + GameManager::UpdatePlatformName() + "/" + gameName + "/";
}

// Two decimals, a midpoint rounded away from zero (0.125 gives "0.13"), from the exact value of `v`
// (not negative).
std::string FixedTwo(double v) {
    char exact[512];
    std::snprintf(exact, sizeof exact, "%.60f", v);
    std::string text = exact;
    const auto dot = text.find('.');
    const bool up = text[dot + 3] >= '5';
    text.resize(dot + 3);
    if (up) {
        std::size_t i = text.size();
        while (i-- > 0) {
            if (text[i] == '.') continue;
            if (text[i] != '9') {
                ++text[i];
                break;
            }
            text[i] = '0';
            if (i == 0) text.insert(0, "1");
        }
    }
    return text;
}

std::string Md5OfBytes(const std::vector<std::uint8_t>& bytes) {
    return StringUtility::GetMd5Value(bytes, 0, static_cast<std::int32_t>(bytes.size()));
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::string reason;
    auto bytes = engine::ReadFileBytes(path, &reason);
    if (!bytes) throw std::runtime_error(path.string() + " " + reason);
    return std::move(*bytes);
}


// Waits until a flag set by a callback is up.
struct Flag {
    std::shared_ptr<bool> up = std::make_shared<bool>(false);
    bool keepWaiting() const { return !*up; }
};

// Waits while a condition holds.
struct WaitWhile {
    std::function<bool()> condition;
    bool keepWaiting() const { return condition(); }
};

}  // namespace

bool GameManager::Initialize() {
    const HostServices* services = HostServices::Current();
    const GameManager* manager = services ? services->Get<GameManager>() : nullptr;
    return manager && manager->_scriptsStarted;
}

void GameManager::Awake() { CheckExtractResource(); }

void GameManager::OnDestroy() { engine::Debug::Log("GameManager was destroyed"); }

void GameManager::CheckExtractResource() {
    _startupFinished = false;
    _startupFailed = false;
    StartRoutine(HallStartup());
}

void GameManager::ExtractResource(const std::string& gameName) { StartRoutine(ExtractStep(gameName, true)); }
void GameManager::CheckResource(const std::string& gameName) { StartRoutine(CheckStep(gameName, true)); }
void GameManager::UpdateResource(const std::string&) { StartRoutine(UpdateStep(true)); }

void GameManager::ResourceInited(const std::string& gameName) {
    if (!FileManifest::IsPlainName(engine::ToLowerAscii(gameName))) {
        engine::Debug::LogError("ResourceInited: the module name '" + Shown(gameName) + "' is not one plain folder name");
        return;
    }
    auto done = [self = engine::Handle<GameManager>(this), gameName] {
        OneLog::Debug("Initialize " + gameName + " OK!!!");
        if (self) self->Notify("ResourceInited");
    };
    if (!AppConst::AssetBundleMode()) {
        done();
        return;
    }
    auto* resources = Service<ResourceManager>();
    if (!resources) {
        engine::Debug::LogError("ResourceInited(" + gameName + "): there is no asset bundle manager");
        return;
    }
    resources->Initialize(gameName, done);
}

std::string GameManager::Stamp(const DateTime& local) {
    const int hour12 = local.hour % 12 == 0 ? 12 : local.hour % 12;
    return std::to_string(local.year) + engine::TwoDigits(local.minute) + engine::TwoDigits(local.day) + engine::TwoDigits(hour12) +
           engine::TwoDigits(local.minute) + engine::TwoDigits(local.second);
}

std::string GameManager::ProgressText(std::int32_t current, std::size_t count, std::int32_t totalBytes,
                                      std::int64_t loadedBytes) {
    float total = static_cast<float>(totalBytes) * 0.0009765625f * 0.0009765625f;
    if (total < 0.01f) total = 0.01f;
    const double loaded = static_cast<double>(loadedBytes) * 0.0009765625 * 0.0009765625;
    return "正在加载文件" + std::to_string(current) + "/" + std::to_string(count) + "，总共" +
           FixedTwo(static_cast<double>(total)) + "MB，已加载" + FixedTwo(loaded) + "MB";
}

std::string GameManager::UpdatePlatformName() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android: return "android";
        case engine::RuntimePlatform::IPhonePlayer:
        case engine::RuntimePlatform::OSXPlayer:
        case engine::RuntimePlatform::OSXEditor: return "ios";
        case engine::RuntimePlatform::WindowsPlayer:
        case engine::RuntimePlatform::WindowsEditor: return "win32";
        default: return "unknow";
    }
}

void GameManager::Report(const char* status, const std::string& desc, std::int64_t curSize, std::int64_t totalSize) {
    if (!updateState) return;
    try {
        updateState(status, desc, curSize, totalSize);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("updateState failed on ") + status + ": " + e.what());
    }
}

engine::Routine GameManager::HallStartup() {
    struct Finished {
        GameManager& self;
        bool succeeded = false;
        ~Finished() {
            self._startupFinished = true;
            self._startupFailed = !succeeded;
        }
    } finished{*this};

    co_await ExtractStep(AppConst::HallName, false);
    if (_extractFailed) co_return;
    co_await CheckStep(AppConst::HallName, false);
    if (!isCheckUpdateSuccess) co_return;
    co_await UpdateStep(false);
    if (!isDownloadSuccess) co_return;
    try {
        co_await InitializeHall(AppConst::HallName);
    } catch (const std::exception& e) {
        // The main script's failure, with its message and traceback.
        engine::Debug::LogException(e);
    }
    finished.succeeded = _scriptsStarted;
}

void GameManager::Notify(const char* func, std::initializer_list<lua::Value> args) {
    try {
        Util::CallMethod("DownloadManager", func, args);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("DownloadManager.") + func + " failed: " + e.what());
    }
}

engine::Routine GameManager::ReadPackaged(std::string source, std::optional<std::vector<std::uint8_t>>& bytes,
                                          std::string& failure) {
    if (!IsAndroid()) {
        try {
            bytes = ReadBytes(source);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        co_return;
    }
    std::unique_ptr<engine::WebRequest> request;
    try {
        request = engine::WebRequest::Get(source);
    } catch (const std::exception& e) {
        failure = e.what();
        co_return;
    }
    // A read of the package is local: it is waited for at once, so that the steps of a run on a scripted
    // clock do not depend on how busy the machine is. A read that takes longer is waited for by frames.
    request->Send();
    if (!request->Wait(std::chrono::seconds(5))) co_await *request;
    if (request->IsError()) failure = request->Error();
    else bytes = request->Bytes();
    request->Dispose();
}

void GameManager::OnExtractFailed(const std::string& gameName, const std::string& reason, bool callLua) {
    OneLog::Error("Extract failed ---->>>" + gameName + ": " + reason);
    engine::Debug::LogWarning("Extract failed: " + reason);
    if (callLua) Notify("ExtractFailed");
    else Report(NotificationConst::UPDATE_FAILED, kExtractFailedMessage);
}

engine::Routine GameManager::ExtractStep(std::string gameName, bool callLua) {
    _extractFailed = false;
    std::optional<std::string> broke;
    try {
        gameName = engine::ToLowerAscii(gameName);
        RequireModuleName(gameName);
        const std::string dataFolder = Util::DataPath() + gameName + "/";
        const std::string packagedFolder = Util::AppContentPath() + gameName + "/";
        const std::string dataManifest = dataFolder + "files.txt";
        const std::string packagedManifest = packagedFolder + "files.txt";
        fs::create_directories(dataFolder);
        OneLog::Debug(dataManifest);
        OneLog::Debug(packagedManifest);

        // The packaged manifest, when extraction is chosen.
        std::optional<std::vector<std::uint8_t>> manifest;
        const bool android = IsAndroid();
        bool readable = true;
        std::error_code ec;
        if (!android && !fs::is_regular_file(packagedManifest, ec)) readable = false;
        if (readable) {
            std::string failure;
            co_await ReadPackaged(packagedManifest, manifest, failure);
            if (!manifest) readable = false;
        }
        if (readable) {
            if (android) OneLog::Debug("加载数据目录文件 => " + dataManifest);
            bool extract = false;
            if (!fs::exists(dataManifest, ec)) {
                OneLog::Debug("数据目录无文件 => 任何模式都要经过一轮解压");
                extract = true;
            } else {
                if (android) OneLog::Debug("数据目录有文件");
                if (AppConst::UpdateMode()) {
                    OneLog::Debug("数据目录有文件 => 在线更新模式，跳过解压");
                } else {
                    if (android) OneLog::Debug("数据目录有文件 => 本地更新模式");
                    extract = StringUtility::GetFileMd5(dataManifest) != Md5OfBytes(*manifest);
                    if (!extract && android) OneLog::Debug("数据目录有文件 => 本地解压模式 => MD5码相同，跳过解压");
                }
            }
            std::vector<FileManifest::Entry> entries;
            if (extract) {
                try {
                    entries = FileManifest::Parse(engine::TextOf(*manifest));
                } catch (const FileManifest::Error& e) {
                    // A packaged manifest naming a file outside the module folder is refused whole.
                    engine::Debug::LogError("not extracting " + packagedManifest + ": " + e.what());
                    extract = false;
                }
            }
            if (extract) {
                if (android) OneLog::Debug("开始解压");
                co_await engine::EndOfFrame{};
                const auto count = static_cast<std::int64_t>(entries.size());
                std::int64_t number = 0;
                for (const auto& entry : entries) {
                    const std::string& name = entry.path;
                    ++number;
                    const std::string source = packagedFolder + name;
                    const std::string destination = dataFolder + name;
                    Report(NotificationConst::UPDATE_EXTRACT, "正在解压文件:>" + name, number, count);
                    OneLog::Debug("正在解压文件:>" + source);
                    std::optional<std::vector<std::uint8_t>> bytes;
                    std::string failure;
                    co_await ReadPackaged(source, bytes, failure);
                    if (bytes) {
                        engine::WriteFileAtomically(destination, *bytes);
                    } else {
                        // The check that follows finds the file missing and downloads it.
                        engine::Debug::LogError("cannot extract " + source + ": " + failure);
                    }
                    co_await engine::EndOfFrame{};
                }
                // Only once every file is in place: a run that ends before finds no manifest (or the
                // earlier one) and extracts again.
                engine::WriteFileAtomically(dataManifest, *manifest);
                OneLog::Debug("解压完成!!!");
                Report(NotificationConst::UPDATE_MESSAGE, "解压完成!!!");
            }
        }
    } catch (const std::exception& e) {
        broke = "cannot extract the module '" + Shown(gameName) + "': " + e.what();
    }
    if (broke) {
        _extractFailed = true;
        OnExtractFailed(gameName, *broke, callLua);
        co_return;
    }
    co_await engine::EndOfFrame{};
    if (callLua) Notify("ExtractCompleted");
}

engine::Routine GameManager::Fetch(std::string url, std::vector<std::uint8_t>& body, bool& timedOut,
                                   std::string& failure) {
    std::shared_ptr<engine::WebRequest> request;
    try {
        request = engine::WebRequest::Get(url);
    } catch (const std::exception& e) {
        failure = e.what();
        co_return;
    }
    request->Send();
    TimeoutAsyncOperation wait(request, kCheckTimeoutSeconds);
    co_await wait;
    if (wait.IsTimeout()) timedOut = true;
    else if (request->IsError()) failure = url + ": " + request->Error();
    else body = request->Bytes();
    request->Dispose();
}

engine::Routine GameManager::CheckSignature(std::string url, const std::vector<std::uint8_t>& manifest,
                                            bool& timedOut, std::optional<std::string>& refusal) {
    const std::string key = AppConst::ManifestPublicKey();
    if (key.empty()) co_return;
    std::vector<std::uint8_t> signature;
    std::string failure;
    co_await Fetch(url, signature, timedOut, failure);
    if (timedOut) co_return;
    if (!failure.empty()) {
        refusal = "no signature: " + failure;
        co_return;
    }
    try {
        if (!ManifestSignature(key).Verify(manifest, signature))
            refusal = "the signature at " + url + " does not verify the manifest";
    } catch (const std::exception& e) {
        refusal = e.what();
    }
}

void GameManager::OnCheckFailureReason(const std::string& reason) {
    OneLog::Error("Check file failed, msg : " + reason);
    engine::Debug::LogWarning("Check file failed, msg : " + reason);
}

engine::Routine GameManager::CheckStep(std::string gameName, bool callLua) {
    filesSize = 0;
    updateFiles.clear();
    isCheckUpdateSuccess = true;
    if (!AppConst::UpdateMode()) co_return;

    std::string url;
    std::optional<std::string> broke;
    try {
        gameName = engine::ToLowerAscii(gameName);
        RequireModuleName(gameName);
        const std::string dataPath = Util::DataPath() + gameName;
        const std::string modulePath = ServerModulePath(gameName);
        const std::string checkBase = AppConst::CheckWebUrl() + modulePath;
        const std::string fileBase = AppConst::UpdateWebUrl() + modulePath;
        const std::string stamp = Stamp(
            TimeUtility::GetDateTime(std::to_string(static_cast<std::int64_t>(TimeUtility::GetCurrentTimestamp()))));
        url = checkBase + "files.txt?v=" + stamp;

        std::vector<std::uint8_t> body;
        bool timedOut = false;
        std::string failure;
        co_await Fetch(url, body, timedOut, failure);
        std::string timedOutUrl = url;
        std::vector<FileManifest::Entry> entries;
        std::optional<std::int64_t> acceptedVersion;  // signed mode: the version to keep
        if (!timedOut && failure.empty()) {
            std::optional<std::string> refusal;
            const std::string signatureUrl = checkBase + "files.txt.sig?v=" + stamp;
            co_await CheckSignature(signatureUrl, body, timedOut, refusal);
            if (timedOut) timedOutUrl = signatureUrl;
            else if (refusal) failure = *refusal;
            if (!timedOut && failure.empty()) {
                try {
                    FileManifest::Contents contents = FileManifest::Read(engine::TextOf(body));
                    entries = std::move(contents.entries);
                    if (!AppConst::ManifestPublicKey().empty()) {
                        // A signed manifest older than one accepted before would roll the module back.
                        const std::int64_t highest = AcceptedVersion(gameName);
                        if (contents.version < highest)
                            failure = url + ": the manifest of '" + gameName + "' is version " +
                                      std::to_string(contents.version) + ", older than version " +
                                      std::to_string(highest) + " accepted before: refused";
                        else acceptedVersion = contents.version;
                    }
                } catch (const FileManifest::Error& e) {
                    failure = url + ": " + e.what();
                }
            }
        }

        if (timedOut) {
            isCheckUpdateSuccess = false;
            engine::Debug::LogWarning("Check file timeout: no answer from " + timedOutUrl + " within " +
                                      std::to_string(kCheckTimeoutSeconds) + " seconds");
            OnCheckTimeOut(timedOutUrl, callLua);
        } else if (failure.empty()) {
            isCheckUpdateSuccess = true;
            // Every line has been validated: only now does the server's manifest replace the local one.
            engine::WriteFileAtomically(dataPath + "/files.txt", body);
            if (acceptedVersion && *acceptedVersion > AcceptedVersion(gameName))
                engine::PlayerPrefs::SetString(VersionKey(gameName), std::to_string(*acceptedVersion));
            std::set<std::string> listed;
            for (const auto& entry : entries) listed.insert(entry.path);
            // What an interrupted write or download left; never while a download of this controller
            // is still writing one.
            if (_downloadsRunning == 0) LeftoverFiles::Remove(dataPath, listed);
            for (const auto& entry : entries) {
                const std::string localFile = dataPath + "/" + entry.path;
                const std::string fileUrl = fileBase + entry.path + "?v=" + stamp;
                std::error_code ec;
                if (fs::is_regular_file(localFile, ec)) {
                    std::string md5;
                    try {
                        md5 = StringUtility::GetFileMd5(localFile);
                    } catch (const std::exception&) {
                        md5.clear();  // unreadable: downloaded again
                    }
                    if (md5 == entry.md5) continue;
                }
                if (fs::exists(localFile, ec)) fs::remove(localFile, ec);
                updateFiles.emplace_back(fileUrl, localFile, entry.md5);
                filesSize += static_cast<std::int32_t>(entry.size);
            }
        } else {
            isCheckUpdateSuccess = false;
            OnCheckFailureReason(failure);
            OnCheckFailed(url, callLua);
        }
    } catch (const std::exception& e) {
        broke = e.what();
    }
    if (broke) {
        isCheckUpdateSuccess = false;
        updateFiles.clear();
        filesSize = 0;
        OnCheckFailureReason("cannot check the module '" + Shown(gameName) + "': " + *broke);
        OnCheckFailed(url.empty() ? Shown(gameName) : url, callLua);
    }

    co_await engine::EndOfFrame{};
    if (callLua && isCheckUpdateSuccess)
        Notify("CheckCompleted",
               {lua::Value(std::vector<std::int64_t>{filesSize, static_cast<std::int64_t>(updateFiles.size())})});
}

engine::Routine GameManager::UpdateStep(bool callLua) {
    isDownloadSuccess = true;
    if (!AppConst::UpdateMode()) co_return;
    std::string current;
    std::optional<std::string> broke;
    try {
        Report(NotificationConst::UPDATE_DOWNLOAD, "开始加载资源");
        co_await engine::EndOfFrame{};
        // A check started meanwhile may replace the list; this step downloads the one it began with.
        const std::vector<UpdateFile> files = updateFiles;
        for (const UpdateFile& file : files) {
            if (!isDownloadSuccess) break;
            current = file.localFile;
            BeginDownload(file);
            co_await CompletionWait(file.localFile, callLua);
        }
    } catch (const std::exception& e) {
        broke = e.what();
    }
    if (broke) {
        engine::Debug::LogWarning("Download file failed: " + (current.empty() ? std::string() : current + ": ") + *broke);
        isDownloadSuccess = false;
        OnDownloadFailed(current, callLua);
    }
    if (!isDownloadSuccess) {
        ResetDownloadData();
        co_return;
    }
    co_await engine::EndOfFrame{};
    Report(NotificationConst::UPDATE_FINISHED, "加载完成");
    if (callLua) Notify("UpdateCompleted");
    ResetDownloadData();
}

void GameManager::BeginDownload(const UpdateFile& file) {
    ++curFileCount;
    DownloadEvent ev;
    ev.Key = NotificationConst::UPDATE_DOWNLOAD;
    ev.evParams = {lua::Value(file.fileUrl), lua::Value(file.localFile)};
    if (!file.md5.empty()) ev.evParams.emplace_back(file.md5);
    auto* downloads = Service<DownloadManager>();
    if (!downloads) {
        OneLog::Error("there is no downloader for " + file.fileUrl);
        engine::Debug::LogWarning("Download file failed: " + file.fileUrl + ": there is no downloader");
        downloadFailedFiles.push_back(file.localFile);
        _failedIndex.insert(file.localFile);
        return;
    }
    // Run by this component: the download ends with it, so the receiver may use `this`. The counter
    // goes down however the download ends (its receiver's last event, or the routine stopped).
    struct Running {
        GameManager* self;
        explicit Running(GameManager* s) : self(s) { ++self->_downloadsRunning; }
        Running(const Running&) = delete;
        ~Running() { --self->_downloadsRunning; }
    };
    auto running = std::make_shared<Running>(this);
    StartRoutine(downloads->DownloadFile(ev, [this, running](const NotificationData& note) { OnDownloadEvent(note); }));
}

void GameManager::OnDownloadEvent(const NotificationData& ev) {
    if (ev.evName == NotificationConst::UPDATE_DOWNLOAD) {
        downloadedFiles.push_back(ev.evParam.AsString());
        _downloadedIndex.insert(downloadedFiles.back());
        receivedSize += downloadingSize;
    } else if (ev.evName == NotificationConst::UPDATE_PROGRESS) {
        downloadingSize = ev.evParam.AsInteger();
    } else if (ev.evName == NotificationConst::UPDATE_FAILED) {
        downloadFailedFiles.push_back(ev.evParam.AsString());
        _failedIndex.insert(downloadFailedFiles.back());
    }
}

engine::Routine GameManager::CompletionWait(std::string file, bool callLua) {
    while (true) {
        if (callLua) {
            Notify("UpdateProgress", {lua::Value(std::to_string(downloadingSize))});
        } else {
            const std::int64_t loaded = downloadingSize + receivedSize;
            // The same line as the frame before, as a rule: formatting it exactly is not free.
            const ProgressKey key{curFileCount, updateFiles.size(), filesSize, loaded};
            if (key != _progressKey || _progressText.empty()) {
                _progressKey = key;
                _progressText = ProgressText(curFileCount, updateFiles.size(), filesSize, loaded);
            }
            Report(NotificationConst::UPDATE_PROGRESS, _progressText, loaded, filesSize);
        }
        if (_downloadedIndex.contains(file)) {
            if (callLua) Notify("NodeUpdateCompleted");
            downloadingSize = 0;
            co_return;
        }
        if (_failedIndex.contains(file)) {
            OnDownloadFailed(file, callLua);
            isDownloadSuccess = false;
            co_return;
        }
        co_await engine::EndOfFrame{};
    }
}

void GameManager::ResetDownloadData() {
    downloadedFiles.clear();
    downloadFailedFiles.clear();
    _downloadedIndex.clear();
    _failedIndex.clear();
    curFileCount = 0;
    downloadingSize = 0;
    receivedSize = 0;
    filesSize = 0;
}

void GameManager::OnCheckTimeOut(const std::string& url, bool callLua) {
    OneLog::Error("Check file timeout ---->>>" + url);
    if (callLua) Notify("CheckTimeOut");
    else Report(NotificationConst::UPDATE_FAILED, kTimeOutMessage);
}

void GameManager::OnCheckFailed(const std::string& url, bool callLua) {
    OneLog::Error("Check file failed ---->>>" + url);
    if (callLua) Notify("CheckFailed");
    else Report(NotificationConst::UPDATE_FAILED, kCheckFailedMessage);
}

void GameManager::OnDownloadFailed(const std::string& path, bool callLua) {
    OneLog::Error("Download file failed ---->>>" + path);
    if (callLua) Notify("DownloadFailed");
    else Report(NotificationConst::UPDATE_FAILED, kDownloadFailedMessage);
}

engine::Routine GameManager::InitializeHall(std::string gameName) {
    const std::string line = "Initialize " + gameName + " OK!!!";
    if (AppConst::AssetBundleMode()) {
        auto* resources = Service<ResourceManager>();
        if (!resources) {
            engine::Debug::LogError("the hall cannot start: there is no asset bundle manager");
            co_return;
        }
        Flag loaded;
        resources->Initialize(gameName, [up = loaded.up, line] {
            engine::Debug::Log(line);
            *up = true;
        });
        // A manifest bundle that does not load ends its load without calling back: the wait ends
        // with the load.
        const std::string manifestPath = engine::ToLowerAscii(gameName);
        WaitWhile loading{[up = loaded.up, manifestPath] {
            auto* manager = Service<ResourceManager>();
            return !*up && manager && manager->HasLoadRequests(manifestPath);
        }};
        co_await loading;
        if (!*loaded.up) {
            engine::Debug::LogError("the hall cannot start: its bundle manifest " + Util::GetRelativePath() +
                                    AppConst::HallName + "/" + manifestPath +
                                    " did not load (missing or not a bundle); a hall without asset bundles runs with "
                                    "assetBundleMode false");
            co_return;
        }
    } else {
        engine::Debug::Log(line);
    }
    Report(NotificationConst::UPDATE_MESSAGE, "资源初始化完成");
    auto* lua = Service<LuaManager>();
    if (!lua) {
        engine::Debug::LogError("the hall cannot start: there is no script host");
        co_return;
    }
    for (const auto& folder : AppConst::LooseScriptFolders()) lua->UseLooseScripts(folder);
    lua->InitStart();
    // A failing main script ends the routine here (its error reaches the start-up routine): the hall
    // does not count as started.
    lua->DoFile("Logic/Game");
    Util::CallMethod("Game", "OnInitOK");
    _scriptsStarted = true;
}

}  // namespace Thistlecombe
