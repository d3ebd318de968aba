#include "app/GameManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/AppConst.h"
#include "app/DownloadEvent.h"
#include "app/DownloadManager.h"
#include "app/FileManifest.h"
#include "app/Game.h"
#include "app/ManifestSignature.h"
#include "app/NotificationConst.h"
#include "app/Util.h"
#include "engine/core/Application.h"
#include "engine/core/AsciiCase.h"
#include "engine/io/AtomicFile.h"
#include "engine/core/Debug.h"
#include "engine/io/FileRead.h"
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

template <class T>
T* Service() {
    Game* game = Game::Instance();
    return game ? game->services().Get<T>() : nullptr;
}

bool IsAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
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
    auto done = [gameName] {
        OneLog::Debug("Initialize " + gameName + " OK!!!");
        Util::CallMethod("DownloadManager", "ResourceInited");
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
    if (updateState) updateState(status, desc, curSize, totalSize);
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
    co_await CheckStep(AppConst::HallName, false);
    if (!isCheckUpdateSuccess) co_return;
    co_await UpdateStep(false);
    if (!isDownloadSuccess) co_return;
    co_await InitializeHall(AppConst::HallName);
    finished.succeeded = _scriptsStarted;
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

engine::Routine GameManager::ExtractStep(std::string gameName, bool callLua) {
    gameName = engine::ToLowerAscii(gameName);
    const std::string dataFolder = Util::DataPath() + gameName + "/";
    const std::string packagedFolder = Util::AppContentPath() + gameName + "/";
    const std::string dataManifest = dataFolder + "files.txt";
    const std::string packagedManifest = packagedFolder + "files.txt";
    std::error_code ec;
    fs::create_directories(dataFolder, ec);
    OneLog::Debug(dataManifest);
    OneLog::Debug(packagedManifest);

    // The packaged manifest, when extraction is chosen.
    std::optional<std::vector<std::uint8_t>> manifest;
    const bool android = IsAndroid();
    bool readable = true;
    if (!android && !fs::is_regular_file(packagedManifest)) readable = false;
    if (readable) {
        std::string failure;
        co_await ReadPackaged(packagedManifest, manifest, failure);
        if (!manifest) readable = false;
    }
    if (readable) {
        if (android) OneLog::Debug("加载数据目录文件 => " + dataManifest);
        bool extract = false;
        if (!fs::exists(dataManifest)) {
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
        std::vector<std::string> names;
        if (extract) {
            try {
                names = FileManifest::ParseNames(engine::TextOf(*manifest));
            } catch (const FileManifest::Error& e) {
                // A packaged manifest naming a file outside the module folder is refused whole.
                engine::Debug::LogError("not extracting " + packagedManifest + ": " + e.what());
                extract = false;
            }
        }
        if (extract) {
            engine::WriteFileAtomically(dataManifest, *manifest);
            if (android) OneLog::Debug("开始解压");
            co_await engine::EndOfFrame{};
            const auto count = static_cast<std::int64_t>(names.size());
            std::int64_t number = 0;
            for (const std::string& name : names) {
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
            OneLog::Debug("解压完成!!!");
            Report(NotificationConst::UPDATE_MESSAGE, "解压完成!!!");
        }
    }
    co_await engine::EndOfFrame{};
    if (callLua) Util::CallMethod("DownloadManager", "ExtractCompleted");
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
    else if (request->IsError()) failure = request->Error();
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
        refusal = "no signature at " + url + ": " + failure;
        co_return;
    }
    try {
        if (!ManifestSignature(key).Verify(manifest, signature))
            refusal = "the signature at " + url + " does not verify the manifest";
    } catch (const std::exception& e) {
        refusal = e.what();
    }
}

engine::Routine GameManager::CheckStep(std::string gameName, bool callLua) {
    filesSize = 0;
    updateFiles.clear();
    isCheckUpdateSuccess = true;
    if (!AppConst::UpdateMode()) co_return;

    gameName = engine::ToLowerAscii(gameName);
    const std::string dataPath = Util::DataPath() + gameName;
    const std::string channel = FileUtility::LoadTextFromResources("channel").value_or("");
    const std::string modulePath = channel + "/" + UpdatePlatformName() + "/" + gameName + "/";
    const std::string checkBase = AppConst::CheckWebUrl() + modulePath;
    const std::string fileBase = AppConst::UpdateWebUrl() + modulePath;
    const std::string stamp =
        Stamp(TimeUtility::GetDateTime(std::to_string(static_cast<std::int64_t>(TimeUtility::GetCurrentTimestamp()))));
    const std::string url = checkBase + "files.txt?v=" + stamp;

    std::vector<std::uint8_t> body;
    bool timedOut = false;
    std::string failure;
    co_await Fetch(url, body, timedOut, failure);
    std::string timedOutUrl = url;
    std::vector<FileManifest::Entry> entries;
    if (!timedOut && failure.empty()) {
        std::optional<std::string> refusal;
        const std::string signatureUrl = checkBase + "files.txt.sig?v=" + stamp;
        co_await CheckSignature(signatureUrl, body, timedOut, refusal);
        if (timedOut) timedOutUrl = signatureUrl;
        else if (refusal) failure = *refusal;
        if (!timedOut && failure.empty()) {
            try {
                entries = FileManifest::Parse(engine::TextOf(body));
            } catch (const FileManifest::Error& e) {
                failure = e.what();
            }
        }
    }

    if (timedOut) {
        isCheckUpdateSuccess = false;
        OnCheckTimeOut(timedOutUrl, callLua);
    } else if (failure.empty()) {
        isCheckUpdateSuccess = true;
        // Every line has been validated: only now does the server's manifest replace the local one.
        engine::WriteFileAtomically(dataPath + "/files.txt", body);
        for (const auto& entry : entries) {
            const std::string localFile = std::string(engine::TrimAscii(dataPath + "/" + entry.path));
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
        OneLog::Error("Check file failed, msg : " + failure);
        engine::Debug::LogWarning("Check file failed, msg : " + failure);
        OnCheckFailed(url, callLua);
    }

    co_await engine::EndOfFrame{};
    if (callLua && isCheckUpdateSuccess)
        Util::CallMethod("DownloadManager", "CheckCompleted",
                         {lua::Value(std::vector<std::int64_t>{filesSize, static_cast<std::int64_t>(updateFiles.size())})});
}

engine::Routine GameManager::UpdateStep(bool callLua) {
    isDownloadSuccess = true;
    if (!AppConst::UpdateMode()) co_return;
    Report(NotificationConst::UPDATE_DOWNLOAD, "开始加载资源");
    co_await engine::EndOfFrame{};
    // A check started meanwhile may replace the list; this step downloads the one it began with.
    const std::vector<UpdateFile> files = updateFiles;
    for (const UpdateFile& file : files) {
        if (!isDownloadSuccess) break;
        BeginDownload(file);
        co_await CompletionWait(file.localFile, callLua);
    }
    if (!isDownloadSuccess) {
        ResetDownloadData();
        co_return;
    }
    co_await engine::EndOfFrame{};
    Report(NotificationConst::UPDATE_FINISHED, "加载完成");
    if (callLua) Util::CallMethod("DownloadManager", "UpdateCompleted");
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
        downloadFailedFiles.push_back(file.localFile);
        return;
    }
    // Run by this component: the download ends with it, so the receiver may use `this`.
    StartRoutine(downloads->DownloadFile(ev, [this](const NotificationData& note) { OnDownloadEvent(note); }));
}

void GameManager::OnDownloadEvent(const NotificationData& ev) {
    if (ev.evName == NotificationConst::UPDATE_DOWNLOAD) {
        downloadedFiles.push_back(ev.evParam.AsString());
        receivedSize += downloadingSize;
    } else if (ev.evName == NotificationConst::UPDATE_PROGRESS) {
        downloadingSize = ev.evParam.AsInteger();
    } else if (ev.evName == NotificationConst::UPDATE_FAILED) {
        downloadFailedFiles.push_back(ev.evParam.AsString());
    }
}

engine::Routine GameManager::CompletionWait(std::string file, bool callLua) {
    while (true) {
        if (callLua) {
            Util::CallMethod("DownloadManager", "UpdateProgress", {lua::Value(std::to_string(downloadingSize))});
        } else {
            const std::int64_t loaded = downloadingSize + receivedSize;
            Report(NotificationConst::UPDATE_PROGRESS, ProgressText(curFileCount, updateFiles.size(), filesSize, loaded),
                   loaded, filesSize);
        }
        if (Contains(downloadedFiles, file)) {
            if (callLua) Util::CallMethod("DownloadManager", "NodeUpdateCompleted");
            downloadingSize = 0;
            co_return;
        }
        if (Contains(downloadFailedFiles, file)) {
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
    curFileCount = 0;
    downloadingSize = 0;
    receivedSize = 0;
    filesSize = 0;
}

void GameManager::OnCheckTimeOut(const std::string& url, bool callLua) {
    OneLog::Error("Check file timeout ---->>>" + url);
    if (callLua) Util::CallMethod("DownloadManager", "CheckTimeOut");
    else Report(NotificationConst::UPDATE_FAILED, kTimeOutMessage);
}

void GameManager::OnCheckFailed(const std::string& url, bool callLua) {
    OneLog::Error("Check file failed ---->>>" + url);
    if (callLua) Util::CallMethod("DownloadManager", "CheckFailed");
    else Report(NotificationConst::UPDATE_FAILED, kCheckFailedMessage);
}

void GameManager::OnDownloadFailed(const std::string& path, bool callLua) {
    OneLog::Error("Download file failed ---->>>" + path);
    if (callLua) Util::CallMethod("DownloadManager", "DownloadFailed");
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
        co_await loaded;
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
    // A failing main script ends the routine here (the error goes to the engine log): the hall does not
    // count as started.
    lua->DoFile("Logic/Game");
    Util::CallMethod("Game", "OnInitOK");
    _scriptsStarted = true;
}

}  // namespace Thistlecombe
