// The update controller in a running host against the resource dev server on 127.0.0.1: the hall's
// start-up (extract, check, update, initialise) with its reports, the scripts' module updates with
// their "DownloadManager" calls, and every way the servers or the package can be wrong.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SigningKey.h"
#include "app/AppConst.h"
#include "app/GameManager.h"
#include "app/NotificationConst.h"
#include "app/Util.h"
#include "script/ResourceManager.h"
#include "engine/core/WallClock.h"
#include "engine/io/ZipWriter.h"
#include "util/DateTime.h"
#include "util/StringUtility.h"
#include "util/TimeUtility.h"

using thistle::testing::HostFixture;
using thistle::testing::HallServer;
using thistle::testing::kRecordingGame;
using thistle::testing::SigningKey;
using Thistlecombe::AppConst;
using Thistlecombe::GameManager;
using Thistlecombe::RunSettings;
using Thistlecombe::Util;
namespace fs = std::filesystem;

namespace {

const char* kTimeOut = "<color=red>检测资源超时！请检测网络，点击任意位置重试（或退出重进）</color>";
const char* kCheckFailed = "<color=red>检测资源失败！请检测网络，点击任意位置重试（或退出重进）</color>";
const char* kLoadFailed = "<color=red>加载资源失败！请检测网络，点击任意位置重试（或退出重进）</color>";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void Write(const fs::path& path, const std::string& text) {
    engine::WriteFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Bytes that differ from one to the next, so that a cut shows.
std::string Big(std::size_t size, int seed) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>((i * 131 + i / 7 + seed) & 0xff);
    return body;
}

struct Report {
    std::string status, desc;
    std::int64_t cur, total;
};

// The hall's scripts record what the host tells the module "DownloadManager".
const char* kDownloadScript = R"(
DownloadManager = {}
for _, name in ipairs({ "ExtractCompleted", "ExtractFailed", "CheckTimeOut", "CheckFailed", "NodeUpdateCompleted", "DownloadFailed",
                        "UpdateCompleted", "ResourceInited" }) do
    DownloadManager[name] = function() calls[#calls + 1] = name end
end
function DownloadManager.CheckCompleted(info)
    calls[#calls + 1] = "CheckCompleted:" .. info[1] .. ":" .. info[2]
end
function DownloadManager.UpdateProgress(bytes)
    if calls[#calls] ~= "UpdateProgress" then calls[#calls + 1] = "UpdateProgress" end
    lastProgress = bytes
end
function Game.Module(step, name)
    local gm = Thistlecombe.LuaHelper.GetGameManager()
    gm[step](gm, name)
end
function Game.Clear() calls = {} end
function Game.LastProgress() return lastProgress end
)";

class GameManagerTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        WriteScript("Logic/Game.lua", std::string(kRecordingGame) + kDownloadScript);
    }

    // Starts the host and records the hall's reports from the first frame on.
    void Start() {
        StartHost();
        Manager().updateState = [this](const std::string& status, const std::string& desc, std::int64_t cur,
                                       std::int64_t total) { reports.push_back({status, desc, cur, total}); };
    }
    GameManager& Manager() { return *Game::Instance()->GetGameManager(); }
    fs::path DataHall() const { return fs::path(Util::DataPath()) / "hall"; }
    fs::path PackagedHall() const { return fs::path(Util::AppContentPath()) / "hall"; }
    // Writes a packaged hall: the files and their files.txt.
    void Package(const std::vector<std::pair<std::string, std::string>>& files) {
        for (const auto& [name, content] : files) Write(PackagedHall() / name, content);
        const std::string manifest = HallServer::ManifestOf(PackagedHall());
        Write(PackagedHall() / "files.txt", manifest);
    }
    void WriteData(const std::string& name, const std::string& content) {
        Write(DataHall() / name, content);
    }
    std::vector<std::string> Statuses() const {
        std::vector<std::string> out;
        for (const auto& r : reports)
            if (out.empty() || out.back() != r.status) out.push_back(r.status);
        return out;
    }
    const Report* Last(const std::string& status) const {
        for (auto it = reports.rbegin(); it != reports.rend(); ++it)
            if (it->status == status) return &*it;
        return nullptr;
    }
    // Runs frames until the scripts have recorded the call `name`.
    bool RunUntilCalls(const std::string& name, double seconds = 10) {
        return world->RunUntilWithin(
            [&] {
                const std::string calls = "," + Calls() + ",";
                return calls.find("," + name + ",") != std::string::npos ||
                       calls.find("," + name + ":") != std::string::npos;
            },
            seconds);
    }

    // A new world and a new, not yet served, server side: a fresh device for the next case.
    void StartOver(engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxPlayer) {
        world.reset();
        world = std::make_unique<engine::testing::World>(platform);
        runSettings.Change([](RunSettings& s) { s.looseScriptFolders.clear(); });
        LogFolderHelper::Reset();
        hall = platform == engine::RuntimePlatform::Android ? std::make_unique<HallServer>("test", "android")
                                                             : std::make_unique<HallServer>();
        reports.clear();
        WriteScript("Logic/Game.lua", std::string(kRecordingGame) + kDownloadScript);
    }

    // Ends the running host as a killed process would end it (its routines stop where they are) and
    // starts a new one on the same data folder.
    void Restart() {
        for (const char* name : {"GameHost", "Canvas_UI", "Canvas_Share"})
            while (auto* object = world->engine().Find(name)) world->engine().DestroyImmediate(*object);
        ASSERT_EQ(Game::Instance(), nullptr);
        reports.clear();
        Start();
    }
    // Every file below the world's root with its content: what a step wrote shows as a difference.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(world->root().path()))
            files[entry.path().string()] = entry.is_regular_file() ? ReadAll(entry.path()) : "<folder>";
        return files;
    }

    using NotificationConst = Thistlecombe::NotificationConst;
    std::vector<Report> reports;
    // The engine log's warnings and errors while the test runs.
    std::vector<std::string> warnings;
    engine::ScopedLogListener listener{[this](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Warning || e.type == engine::LogType::Error) warnings.push_back(e.condition);
    }};
};

TEST_F(GameManagerTest, FirstRunExtractsEverythingThenDownloadsOnlyWhatDiffers) {
    Package({{"lua/a.txt", "alpha"}, {"b.txt", "bravo"}, {"c.txt", "charlie"}});
    hall->Put("hall", "lua/a.txt", "alpha");
    hall->Put("hall", "b.txt", "bravo, newer");
    hall->Put("hall", "d.txt", "delta");
    hall->PutManifestBundle("hall");
    hall->WriteManifest("hall");
    Start();
    RunStartup();
    ASSERT_FALSE(Manager().StartupFailed());
    EXPECT_TRUE(GameManager::Initialize());
    EXPECT_EQ(ReadAll(DataHall() / "lua/a.txt"), "alpha");
    EXPECT_EQ(ReadAll(DataHall() / "b.txt"), "bravo, newer");
    EXPECT_EQ(ReadAll(DataHall() / "c.txt"), "charlie");  // extracted, no longer listed: kept
    EXPECT_EQ(ReadAll(DataHall() / "d.txt"), "delta");
    EXPECT_EQ(ReadAll(DataHall() / "files.txt"), ReadAll(hall->ModuleFolder("hall") / "files.txt"));
    // files.txt, then the three that differ: the bundle manifest, b and d. The extracted a is current.
    EXPECT_EQ(hall->server().RequestCount(), 4u);

    // Extraction of line 1 of 3 (files.txt lists a.txt, b.txt, c.txt sorted as lua/a.txt last).
    std::vector<Report> extracts;
    for (const auto& r : reports)
        if (r.status == NotificationConst::UPDATE_EXTRACT) extracts.push_back(r);
    ASSERT_EQ(extracts.size(), 3u);
    EXPECT_EQ(extracts[0].desc, "正在解压文件:>b.txt");
    EXPECT_EQ(extracts[0].cur, 1);
    EXPECT_EQ(extracts[0].total, 3);
    EXPECT_EQ(extracts[2].desc, "正在解压文件:>lua/a.txt");
    EXPECT_EQ(extracts[2].cur, 3);
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"UpdateExtract", "UpdateMessage", "UpdateDownload", "UpdateProgress",
                                                    "UpdateFinished", "UpdateMessage"}));
    EXPECT_EQ(reports[3].desc, "解压完成!!!");
    EXPECT_EQ(Last("UpdateDownload")->desc, "开始加载资源");
    EXPECT_EQ(Last("UpdateFinished")->desc, "加载完成");
    EXPECT_EQ(reports.back().desc, "资源初始化完成");
    EXPECT_EQ(Calls(), "OnInitOK");
}

TEST_F(GameManagerTest, OnlineModeSkipsExtractionWhenTheDataFolderHasAManifest) {
    Package({{"packaged-only.txt", "newer package"}});
    WriteData("files.txt", "old|00000000000000000000000000000000|1\n");
    Start();
    RunStartup();
    ASSERT_FALSE(Manager().StartupFailed());
    EXPECT_FALSE(fs::exists(DataHall() / "packaged-only.txt"));
    for (const auto& r : reports) EXPECT_NE(r.status, NotificationConst::UPDATE_EXTRACT);
}

TEST_F(GameManagerTest, LocalModeExtractsAgainOnlyWhenThePackagedManifestDiffers) {
    serveHall = false;
    Package({{"a.txt", "packaged"}});
    WriteData("files.txt", ReadAll(PackagedHall() / "files.txt"));
    WriteData("a.txt", "local edit");
    Start();
    RunStartup();
    EXPECT_EQ(ReadAll(DataHall() / "a.txt"), "local edit");  // same manifest: skipped

    StartOver();
    serveHall = false;
    Package({{"a.txt", "packaged"}});
    WriteData("files.txt", "something older\n");
    Start();
    RunStartup();
    EXPECT_EQ(ReadAll(DataHall() / "a.txt"), "packaged");
    EXPECT_EQ(ReadAll(DataHall() / "files.txt"), ReadAll(PackagedHall() / "files.txt"));
}

TEST_F(GameManagerTest, IdenticalManifestStillReportsDownloadThenFinished) {
    WriteData("hall", HallServer::ManifestBundle("hall"));
    Start();
    RunStartup();
    ASSERT_FALSE(Manager().StartupFailed());
    EXPECT_EQ(hall->server().RequestCount(), 1u);  // only files.txt
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].status, "UpdateDownload");
    EXPECT_EQ(reports[0].desc, "开始加载资源");
    EXPECT_EQ(reports[1].status, "UpdateFinished");
    EXPECT_EQ(reports[1].cur, 0);
    EXPECT_EQ(reports[2].desc, "资源初始化完成");
}

TEST_F(GameManagerTest, LocalCopyWithTheRightSizeButAnotherMd5IsDeletedAndDownloadedAgain) {
    hall->Put("hall", "a.txt", "right");
    hall->PutManifestBundle("hall");
    hall->WriteManifest("hall");
    ServeHall();
    hall->server().SetFault(hall->UrlPath("hall", "a.txt"), devserver::Fault::StallAfter(0));
    WriteData("files.txt", "a.txt|x|5\n");
    WriteData("a.txt", "wrong");
    Start();
    ASSERT_TRUE(world->RunUntilWithin([&] { return Manager().curFileCount >= 1; }, 10));
    EXPECT_FALSE(fs::exists(DataHall() / "a.txt"));  // deleted before its download
    hall->server().ReleaseStalls();
    RunStartup();
    ASSERT_FALSE(Manager().StartupFailed());
    EXPECT_EQ(ReadAll(DataHall() / "a.txt"), "right");
}

TEST_F(GameManagerTest, FailedFileStopsTheUpdateAndARetryFetchesOnlyWhatIsMissing) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) hall->Put("hall", name, std::string("content of ") + name);
    hall->PutManifestBundle("hall");
    hall->WriteManifest("hall");
    ServeHall();
    hall->server().SetFault(hall->UrlPath("hall", "b.txt"), devserver::Fault::Status(404));
    Start();
    RunStartup();
    EXPECT_TRUE(Manager().StartupFailed());
    EXPECT_FALSE(GameManager::Initialize());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().status, "UpdateFailed");
    EXPECT_EQ(reports.back().desc, kLoadFailed);
    EXPECT_EQ(Last("UpdateFinished"), nullptr);
    EXPECT_TRUE(fs::exists(DataHall() / "a.txt"));
    EXPECT_FALSE(fs::exists(DataHall() / "b.txt"));
    EXPECT_FALSE(fs::exists(DataHall() / "c.txt"));
    // files.txt, a, b; neither c nor the bundle manifest (listed after them) was asked for.
    EXPECT_EQ(hall->server().RequestCount(), 3u);
    EXPECT_TRUE(Manager().downloadedFiles.empty());
    EXPECT_EQ(Manager().curFileCount, 0);

    hall->server().ClearFaults();
    Manager().CheckExtractResource();
    RunStartup();
    ASSERT_FALSE(Manager().StartupFailed());
    EXPECT_TRUE(GameManager::Initialize());
    EXPECT_EQ(ReadAll(DataHall() / "c.txt"), "content of c.txt");
    EXPECT_EQ(hall->server().RequestCount(), 3u + 4u);  // files.txt, b, c, the bundle manifest
}

TEST_F(GameManagerTest, ConnectionCutMidBodyLeavesNoHalfFileAndARetryCompletes) {
    const std::string body = Big(256 * 1024, 3);
    hall->Put("hall", "big.bin", body);
    hall->PutManifestBundle("hall");
    hall->WriteManifest("hall");
    ServeHall();
    hall->server().SetFault(hall->UrlPath("hall", "big.bin"), devserver::Fault::CutAfter(100 * 1024));
    Start();
    RunStartup();
    EXPECT_TRUE(Manager().StartupFailed());
    for (const auto& entry : fs::recursive_directory_iterator(DataHall()))
        EXPECT_EQ(entry.path().filename().string().find("big.bin"), std::string::npos) << entry.path();
    hall->server().ClearFaults();
    Manager().CheckExtractResource();
    RunStartup();
    ASSERT_FALSE(Manager().StartupFailed());
    EXPECT_EQ(ReadAll(DataHall() / "big.bin"), body);
}

TEST_F(GameManagerTest, BodyThatIsNotTheListedOneIsRefused) {
    hall->Put("hall", "a.txt", "the listed content");
    hall->PutManifestBundle("hall");
    hall->WriteManifest("hall");
    ServeHall();
    hall->server().SetFault(hall->UrlPath("hall", "a.txt"), devserver::Fault::AlterAt(3));
    Start();
    RunStartup();
    EXPECT_TRUE(Manager().StartupFailed());
    EXPECT_FALSE(fs::exists(DataHall() / "a.txt"));
}

TEST_F(GameManagerTest, ManifestThatNeverAnswersTimesOutAfterTenSecondsOfTheClock) {
    ServeHall();
    hall->server().SetFault(hall->UrlPath("hall", "files.txt"), devserver::Fault::StallAfter(0));
    Start();
    world->RunFor(8.5);
    EXPECT_FALSE(Manager().StartupFinished());
    EXPECT_TRUE(reports.empty());
    world->RunFor(2.0);
    ASSERT_TRUE(Manager().StartupFinished());
    EXPECT_TRUE(Manager().StartupFailed());
    EXPECT_FALSE(Manager().isCheckUpdateSuccess);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status, "UpdateFailed");
    EXPECT_EQ(reports[0].desc, kTimeOut);

    // The scripts' form: "CheckTimeOut", and no report.
    reports.clear();
    Lua().UseLooseScripts(scripts.str());
    Lua().InitStart();
    Lua().DoFile("Logic/Game");
    Util::CallMethod("Game", "Module", {lua::Value("CheckResource"), lua::Value("hall")});
    world->RunFor(11.0);
    EXPECT_EQ(Calls(), "CheckTimeOut");
    EXPECT_TRUE(reports.empty());
    hall->server().ReleaseStalls();
}

TEST_F(GameManagerTest, UnsafeOrMalformedManifestFailsTheCheckAndWritesNothing) {
    const std::string md5 = StringUtility::GetMd5Value("x");
    struct Case {
        const char* what;
        std::string manifest;
    };
    const std::vector<Case> cases = {
        {"absolute path", "/etc/evil|" + md5 + "|1\n"},
        {"parent segment", "../evil.txt|" + md5 + "|1\n"},
        {"parent inside", "lua/../../evil.txt|" + md5 + "|1\n"},
        {"backslash", "lua\\..\\evil.txt|" + md5 + "|1\n"},
        {"NUL byte", std::string("a\0b.txt|", 8) + md5 + "|1\n"},
        {"dot segment", "./a.txt|" + md5 + "|1\n"},
        {"empty segment", "lua//a.txt|" + md5 + "|1\n"},
        {"two fields", "a.txt|" + md5 + "\n"},
        {"one field", "a.txt\n"},
        {"size not a number", "a.txt|" + md5 + "|ten\n"},
        {"negative size", "a.txt|" + md5 + "|-1\n"},
        {"size with trailing junk", "a.txt|" + md5 + "|10kb\n"},
        {"short digest", "a.txt|abc|1\n"},
        {"digest not hexadecimal", "a.txt|" + std::string(32, 'g') + "|1\n"},
        {"good line before a bad one", "good.txt|" + md5 + "|1\n../evil.txt|" + md5 + "|1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        hall->Put("hall", "files.txt", c.manifest);
        hall->Put("hall", "good.txt", "x");
        WriteData("files.txt", "prior manifest\n");
        Start();
        RunStartup();
        EXPECT_TRUE(Manager().StartupFailed());
        EXPECT_FALSE(Manager().isCheckUpdateSuccess);
        EXPECT_TRUE(Manager().updateFiles.empty());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].desc, kCheckFailed);
        EXPECT_EQ(ReadAll(DataHall() / "files.txt"), "prior manifest\n");
        EXPECT_FALSE(fs::exists(DataHall() / "good.txt"));
        EXPECT_FALSE(fs::exists(fs::path(Util::DataPath()) / "evil.txt"));
        EXPECT_EQ(hall->server().RequestCount(), 1u);
        world->Shutdown();
    }
}

TEST_F(GameManagerTest, ExtractionRefusesAPackagedManifestThatLeavesTheModuleFolder) {
    serveHall = false;
    const std::string md5 = StringUtility::GetMd5Value("x");
    Write(PackagedHall() / "ok.txt", "x");
    Write(fs::path(Util::AppContentPath()) / "secret.txt", "s");
    const std::string manifest = "ok.txt|" + md5 + "|1\n../secret.txt|" + md5 + "|1\n";
    Write(PackagedHall() / "files.txt", manifest);
    Start();
    RunStartup();
    EXPECT_FALSE(fs::exists(DataHall() / "files.txt"));
    EXPECT_FALSE(fs::exists(DataHall() / "ok.txt"));
    EXPECT_FALSE(fs::exists(fs::path(Util::DataPath()) / "secret.txt"));
    for (const auto& r : reports) EXPECT_NE(r.status, "UpdateExtract");
}

TEST_F(GameManagerTest, SignedManifestIsCheckedWhenAPublicKeyIsSet) {
    const SigningKey key;
    const SigningKey other;
    enum class Sig { Missing, Wrong, OtherKey, Truncated, Right };
    struct Case {
        const char* what;
        Sig sig;
        bool passes;
    };
    const Case cases[] = {
        {"missing signature", Sig::Missing, false},
        {"signature of other bytes", Sig::Wrong, false},
        {"signature by another key", Sig::OtherKey, false},
        {"truncated signature", Sig::Truncated, false},
        {"right signature", Sig::Right, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        hall->Put("hall", "a.txt", "signed content");
        hall->PutManifestBundle("hall");
        const std::string manifest = hall->WriteManifest("hall");
        if (c.sig == Sig::Wrong) hall->Put("hall", "files.txt.sig", key.Sign(manifest + "x"));
        if (c.sig == Sig::OtherKey) hall->Put("hall", "files.txt.sig", other.Sign(manifest));
        if (c.sig == Sig::Truncated) hall->Put("hall", "files.txt.sig", key.Sign(manifest).substr(0, 63));
        if (c.sig == Sig::Right) hall->Put("hall", "files.txt.sig", key.Sign(manifest));
        runSettings.Change([&](RunSettings& s) { s.manifestPublicKey = key.PublicKeyHex(); });
        Start();
        RunStartup();
        EXPECT_EQ(Manager().StartupFailed(), !c.passes);
        EXPECT_EQ(fs::exists(DataHall() / "a.txt"), c.passes);
        EXPECT_EQ(fs::exists(DataHall() / "files.txt"), c.passes);
        if (!c.passes) {
            ASSERT_FALSE(reports.empty());
            EXPECT_EQ(reports.back().desc, kCheckFailed);
        }
        world->Shutdown();
    }
    const std::string before = AppConst::ManifestPublicKey();
    EXPECT_THROW(runSettings.Change([](RunSettings& s) { s.manifestPublicKey = "not a key"; }), std::invalid_argument);
    EXPECT_EQ(AppConst::ManifestPublicKey(), before) << "a refused setting changes nothing";
}

TEST_F(GameManagerTest, ProgressLineShowsFilesAndMegabytesWithAFloorOfOneHundredth) {
    struct Case {
        std::int32_t current;
        std::size_t count;
        std::int32_t total;
        std::int64_t loaded;
        const char* text;
    };
    const Case cases[] = {
        {1, 3, 10485, 0, "正在加载文件1/3，总共0.01MB，已加载0.00MB"},  // below 10486 bytes: the floor
        {1, 1, 10486, 10486, "正在加载文件1/1，总共0.01MB，已加载0.01MB"},
        {2, 4, 10485760, 2621440, "正在加载文件2/4，总共10.00MB，已加载2.50MB"},
        {0, 0, 0, 0, "正在加载文件0/0，总共0.01MB，已加载0.00MB"},
        {1, 1, 131072, 131072, "正在加载文件1/1，总共0.13MB，已加载0.13MB"},  // 0.125: away from zero
        {3, 9, 1047527424, 1048571904, "正在加载文件3/9，总共999.00MB，已加载1000.00MB"},  // 999.996: carries
    };
    for (const Case& c : cases) EXPECT_EQ(GameManager::ProgressText(c.current, c.count, c.total, c.loaded), c.text);

    // In a real run the progress reports carry the bytes so far and filesSize.
    // A slow body, so that its partial counts show.
    hall->Put("hall", "a.bin", Big(5000, 1));
    hall->PutManifestBundle("hall");
    hall->WriteManifest("hall");
    ServeHall();
    hall->server().SetFault(hall->UrlPath("hall", "a.bin"), devserver::Fault::SlowRate(20000));
    Start();
    RunStartup();
    const Report* progress = Last("UpdateProgress");
    ASSERT_NE(progress, nullptr);
    const auto total = static_cast<std::int64_t>(5000 + HallServer::ManifestBundle("hall").size());
    EXPECT_EQ(progress->total, total);
    EXPECT_EQ(progress->desc.rfind("正在加载文件2/2，总共0.01MB，已加载", 0), 0u) << progress->desc;
    std::int64_t most = 0;
    for (const auto& r : reports)
        if (r.status == "UpdateProgress") {
            EXPECT_EQ(r.desc, GameManager::ProgressText(r.desc.find("文件1/") != std::string::npos ? 1 : 2, 2,
                                                        static_cast<std::int32_t>(total), r.cur));
            most = std::max(most, r.cur);
        }
    EXPECT_GT(most, 0);
}

TEST_F(GameManagerTest, StampIsYearMinuteDayHourMinuteSecond) {
    DateTime t;
    t.year = 2026;
    t.month = 11;
    t.day = 5;
    t.hour = 14;
    t.minute = 7;
    t.second = 9;
    EXPECT_EQ(GameManager::Stamp(t), "20260705020709");
    t.hour = 0;
    EXPECT_EQ(GameManager::Stamp(t), "20260705120709");  // midnight is 12 on the 12-hour clock

    // Every download URL carries the stamp of the check.
    hall->Put("hall", "a.txt", "a");
    hall->PutManifestBundle("hall");
    hall->WriteManifest("hall");
    Start();
    ASSERT_TRUE(world->RunUntilWithin([&] { return !Manager().updateFiles.empty(); }, 10));
    const std::regex stamped(".*/StreamingAssets/test/unknow/hall/a\\.txt\\?v=[0-9]{14}");
    EXPECT_TRUE(std::regex_match(Manager().updateFiles.front().fileUrl, stamped)) << Manager().updateFiles.front().fileUrl;
    RunStartup();
}

TEST_F(GameManagerTest, ScriptsUpdateAModuleAndHearEveryStepThroughDownloadManager) {
    hall->Put("game1", "rules.txt", "rules");
    hall->Put("game1", "ui/board.bin", Big(3000, 2));
    hall->PutManifestBundle("game1");
    hall->WriteManifest("game1");
    Write(fs::path(Util::AppContentPath()) / "game1/rules.txt", "old");
    const std::string packaged = "rules.txt|" + StringUtility::GetMd5Value("old") + "|3\n";
    Write(fs::path(Util::AppContentPath()) / "game1/files.txt", packaged);
    // Bundle manifests are read from the hall's folder.
    WriteData("game1", HallServer::ManifestBundle("game1"));
    Start();
    RunStartup();
    ASSERT_FALSE(Manager().StartupFailed());
    Util::CallMethod("Game", "Clear");
    reports.clear();

    Util::CallMethod("Game", "Module", {lua::Value("ExtractResource"), lua::Value("GAME1")});
    ASSERT_TRUE(RunUntilCalls("ExtractCompleted"));
    EXPECT_EQ(ReadAll(fs::path(Util::DataPath()) / "game1/rules.txt"), "old");
    Util::CallMethod("Game", "Module", {lua::Value("CheckResource"), lua::Value("game1")});
    ASSERT_TRUE(RunUntilCalls("CheckCompleted"));
    const auto size = 5 + 3000 + HallServer::ManifestBundle("game1").size();
    EXPECT_EQ(Calls(), "ExtractCompleted,CheckCompleted:" + std::to_string(size) + ":3");
    Util::CallMethod("Game", "Module", {lua::Value("UpdateResource"), lua::Value("ignored")});
    ASSERT_TRUE(RunUntilCalls("UpdateCompleted"));
    auto progress = Lua().CallFunction("Game.LastProgress");
    ASSERT_TRUE(progress && !progress->empty());
    EXPECT_EQ((*progress)[0].type(), lua::Value::Type::String);  // the byte count as decimal text
    Util::CallMethod("Game", "Module", {lua::Value("ResourceInited"), lua::Value("game1")});
    ASSERT_TRUE(RunUntilCalls("ResourceInited"));
    EXPECT_EQ(Calls(), "ExtractCompleted,CheckCompleted:" + std::to_string(size) +
                           ":3,UpdateProgress,NodeUpdateCompleted,UpdateProgress,NodeUpdateCompleted,UpdateProgress,"
                           "NodeUpdateCompleted,UpdateCompleted,ResourceInited");
    EXPECT_EQ(ReadAll(fs::path(Util::DataPath()) / "game1/rules.txt"), "rules");
    EXPECT_NE(Game::Instance()->GetResourceManager()->GetManifest("game1"), nullptr);
    // The scripts' form reports only the download's start and end to the splash view.
    std::vector<std::string> statuses;
    for (const auto& r : reports) statuses.push_back(r.status);
    EXPECT_EQ(statuses, (std::vector<std::string>{"UpdateExtract", "UpdateMessage", "UpdateDownload", "UpdateFinished"}));

    // A failed file: "DownloadFailed", and no "UpdateCompleted".
    hall->Put("game1", "rules.txt", "rules v2");
    hall->WriteManifest("game1");
    hall->server().SetFault(hall->UrlPath("game1", "rules.txt"), devserver::Fault::Status(500));
    Util::CallMethod("Game", "Clear");
    Util::CallMethod("Game", "Module", {lua::Value("CheckResource"), lua::Value("game1")});
    ASSERT_TRUE(RunUntilCalls("CheckCompleted"));
    Util::CallMethod("Game", "Module", {lua::Value("UpdateResource"), lua::Value("game1")});
    ASSERT_TRUE(RunUntilCalls("DownloadFailed"));
    world->RunFrames(5);
    EXPECT_EQ(Calls(), "CheckCompleted:8:1,UpdateProgress,DownloadFailed");

    // A manifest that fails: "CheckFailed".
    hall->server().SetFault(hall->UrlPath("game1", "files.txt"), devserver::Fault::Status(404));
    Util::CallMethod("Game", "Clear");
    Util::CallMethod("Game", "Module", {lua::Value("CheckResource"), lua::Value("game1")});
    ASSERT_TRUE(RunUntilCalls("CheckFailed"));
    EXPECT_EQ(Calls(), "CheckFailed");
}

TEST_F(GameManagerTest, ScriptsReadAndReplaceUpdateState) {
    WriteScript("Logic/Game.lua", std::string(kRecordingGame) + kDownloadScript + R"(
function Game.OnInitOK()
    local gm = Thistlecombe.LuaHelper.GetGameManager()
    calls[#calls + 1] = "before:" .. type(gm.updateState)
    local function receiver(status, desc) calls[#calls + 1] = status .. ":" .. desc end
    gm.updateState = receiver
    calls[#calls + 1] = "same:" .. tostring(gm.updateState == receiver)
    calls[#calls + 1] = "files:" .. #gm.updateFiles .. ":" .. tostring(gm.isCheckUpdateSuccess)
end
)");
    Start();
    RunStartup();
    // The test's own receiver is installed: the scripts read it as a function.
    EXPECT_EQ(Calls(), "before:function,same:true,files:1:true");
    Util::CallMethod("Game", "Clear");
    Util::CallMethod("Game", "Module", {lua::Value("CheckResource"), lua::Value("hall")});
    ASSERT_TRUE(RunUntilCalls("CheckCompleted"));
    Util::CallMethod("Game", "Module", {lua::Value("UpdateResource"), lua::Value("hall")});
    ASSERT_TRUE(RunUntilCalls("UpdateCompleted"));
    EXPECT_EQ(Calls(), "CheckCompleted:0:0,UpdateDownload:开始加载资源,UpdateFinished:加载完成,UpdateCompleted");
}

TEST_F(GameManagerTest, FailingMainScriptLeavesTheHallUnstarted) {
    WriteScript("Logic/Game.lua", "error('the main script fails')");
    engine::Debug::SetEcho(false);
    Start();
    RunStartup();
    engine::Debug::SetEcho(true);
    EXPECT_TRUE(Manager().StartupFailed());
    EXPECT_FALSE(GameManager::Initialize());
}

// The Android package: a zip whose assets/ hold the packaged hall and the text resources, read only
// through jar:file:// requests.
TEST_F(GameManagerTest, SimulatedAndroidExtractsFromThePackageThroughJarUrls) {
    StartOver(engine::RuntimePlatform::Android);
    hall->Put("hall", "lua/a.txt", "alpha");
    hall->Put("hall", "b.txt", "bravo, newer");
    hall->Put("hall", "gone.txt", "gone");

    engine::ZipWriter package;
    package.Add("assets/Resources/channel.txt", std::string_view("test"));
    package.Add("assets/hall/lua/a.txt", std::string_view("alpha"));
    package.Add("assets/hall/b.txt", std::string_view("bravo"));
    // gone.txt is listed but missing from the package: not extracted (no empty file), downloaded later.
    const std::string manifest = "b.txt|" + StringUtility::GetMd5Value("bravo") + "|5\ngone.txt|" +
                                 StringUtility::GetMd5Value("gone") + "|4\nlua/a.txt|" +
                                 StringUtility::GetMd5Value("alpha") + "|5\n";
    package.Add("assets/hall/files.txt", std::string_view(manifest));
    package.Save(engine::Application::dataPath());
    ASSERT_EQ(Util::AppContentPath().rfind("jar:file://", 0), 0u);

    Start();
    RunStartup();
    ASSERT_FALSE(Manager().StartupFailed());
    EXPECT_EQ(ReadAll(DataHall() / "lua/a.txt"), "alpha");
    EXPECT_EQ(ReadAll(DataHall() / "b.txt"), "bravo, newer");
    EXPECT_EQ(ReadAll(DataHall() / "gone.txt"), "gone");
    EXPECT_EQ(hall->server().RequestCount(), 4u);  // files.txt, b.txt, gone.txt, the bundle manifest
    EXPECT_EQ(Statuses().front(), "UpdateExtract");
}

}  // namespace

namespace {

// The engine log lines that contain every one of `parts`.
std::size_t CountLines(const std::vector<std::string>& lines, std::initializer_list<std::string> parts) {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return std::all_of(parts.begin(), parts.end(), [&](const std::string& p) { return line.find(p) != std::string::npos; });
    }));
}

TEST_F(GameManagerTest, CheckThatCannotWriteTheManifestIsACheckFailure) {
    // The data folder's files.txt is a folder with something in it: the rename onto it fails, as a full
    // or read-only disk would make the write fail.
    hall->Put("hall", "a.txt", "alpha");
    hall->PutManifestBundle("hall");
    hall->WriteManifest("hall");
    WriteData("files.txt/occupied", "x");
    engine::Debug::SetEcho(false);
    Start();
    RunStartup();
    engine::Debug::SetEcho(true);
    EXPECT_TRUE(Manager().StartupFailed());
    EXPECT_FALSE(GameManager::Initialize());
    EXPECT_FALSE(Manager().isCheckUpdateSuccess);
    EXPECT_TRUE(Manager().updateFiles.empty());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().status, "UpdateFailed");
    EXPECT_EQ(reports.back().desc, kCheckFailed);
    EXPECT_EQ(CountLines(warnings, {"Check file failed", "files.txt"}), 1u);
    EXPECT_FALSE(fs::exists(DataHall() / "a.txt"));
    EXPECT_FALSE(fs::exists(DataHall() / "files.txt.partial"));

    // A game module's check: "CheckFailed", never "CheckCompleted".
    fs::remove_all(DataHall() / "files.txt");
    Manager().CheckExtractResource();
    RunStartup();
    ASSERT_FALSE(Manager().StartupFailed());
    hall->Put("game1", "rules.txt", "rules");
    hall->WriteManifest("game1");
    Write(fs::path(Util::DataPath()) / "game1/files.txt/occupied", "x");
    Util::CallMethod("Game", "Clear");
    engine::Debug::SetEcho(false);
    Util::CallMethod("Game", "Module", {lua::Value("CheckResource"), lua::Value("game1")});
    ASSERT_TRUE(RunUntilCalls("CheckFailed"));
    world->RunFrames(3);
    engine::Debug::SetEcho(true);
    EXPECT_EQ(Calls(), "CheckFailed");
}

TEST_F(GameManagerTest, ScriptErrorInANotificationChangesNothingInTheUpdate) {
    // Every progress and per-file notification fails in the script; the files still come one after
    // another, and the failure of the last one is still reported, without "UpdateCompleted".
    WriteScript("Logic/Game.lua", std::string(kRecordingGame) + kDownloadScript + R"(
function DownloadManager.UpdateProgress() error("progress handler broke") end
function DownloadManager.NodeUpdateCompleted()
    calls[#calls + 1] = "NodeUpdateCompleted"
    error("node handler broke")
end
)");
    Start();
    RunStartup();
    ASSERT_FALSE(Manager().StartupFailed());
    for (const char* name : {"a.bin", "b.bin", "c.bin"}) hall->Put("game1", name, Big(20000, name[0]));
    hall->WriteManifest("game1");
    hall->server().SetFault(hall->UrlPath("game1", "c.bin"), devserver::Fault::Status(404));
    hall->server().SetFault(hall->UrlPath("game1", "a.bin"), devserver::Fault::SlowRate(200000));
    Util::CallMethod("Game", "Clear");
    Util::CallMethod("Game", "Module", {lua::Value("CheckResource"), lua::Value("game1")});
    ASSERT_TRUE(RunUntilCalls("CheckCompleted"));
    const auto before = hall->server().RequestCount();
    engine::Debug::SetEcho(false);
    Util::CallMethod("Game", "Module", {lua::Value("UpdateResource"), lua::Value("game1")});
    // While the slow first file is on the wire, no other one has been asked for.
    ASSERT_TRUE(world->RunUntilWithin([&] { return Manager().curFileCount >= 1; }, 5));
    world->RunFrames(3);
    EXPECT_EQ(Manager().curFileCount, 1);
    ASSERT_TRUE(RunUntilCalls("DownloadFailed"));
    world->RunFrames(5);
    engine::Debug::SetEcho(true);
    EXPECT_EQ(Calls(), "CheckCompleted:60000:3,NodeUpdateCompleted,NodeUpdateCompleted,DownloadFailed");
    EXPECT_EQ(hall->server().RequestCount(), before + 3);
    EXPECT_GE(CountLines(warnings, {"DownloadManager.UpdateProgress failed", "progress handler broke"}), 1u);
    EXPECT_EQ(CountLines(warnings, {"DownloadManager.NodeUpdateCompleted failed", "node handler broke"}), 2u);
}

TEST_F(GameManagerTest, ReceiverThatThrowsChangesNothingInTheStartUp) {
    hall->Put("hall", "a.txt", "alpha");
    hall->PutManifestBundle("hall");
    hall->WriteManifest("hall");
    StartHost();
    int calls = 0;
    Manager().updateState = [&](const std::string&, const std::string&, std::int64_t, std::int64_t) {
        ++calls;
        throw std::runtime_error("the receiver broke");
    };
    engine::Debug::SetEcho(false);
    RunStartup();
    engine::Debug::SetEcho(true);
    EXPECT_FALSE(Manager().StartupFailed());
    EXPECT_TRUE(GameManager::Initialize());
    EXPECT_EQ(ReadAll(DataHall() / "a.txt"), "alpha");
    EXPECT_GE(calls, 4);
    EXPECT_EQ(CountLines(warnings, {"updateState failed", "the receiver broke"}), static_cast<std::size_t>(calls));
}

TEST_F(GameManagerTest, LocalModeRepairsAnExtractionCutShort) {
    serveHall = false;
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 8; ++i) files.emplace_back("lua/f" + std::to_string(i) + ".txt", "content " + std::to_string(i));
    Package(files);
    Start();
    // Killed after the third file.
    ASSERT_TRUE(world->RunUntil([&] {
        return std::count_if(reports.begin(), reports.end(), [](const Report& r) { return r.status == "UpdateExtract"; }) >= 3;
    }));
    Restart();
    RunStartup();
    for (const auto& [name, content] : files) EXPECT_EQ(ReadAll(DataHall() / name), content) << name;
    EXPECT_EQ(ReadAll(DataHall() / "files.txt"), ReadAll(PackagedHall() / "files.txt"));
    // Once whole, the next start skips the extraction.
    Restart();
    RunStartup();
    for (const auto& r : reports) EXPECT_NE(r.status, "UpdateExtract");
}

TEST_F(GameManagerTest, OneManifestRuleForTheCheckAndTheExtraction) {
    const std::string a = "alpha", b = "bravo";
    const std::string md5a = StringUtility::GetMd5Value(a), md5b = StringUtility::GetMd5Value(b);
    auto upper = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string bundle = HallServer::ManifestBundle("hall");
    const std::string bundleLine = "hall|" + StringUtility::GetMd5Value(bundle) + "|" + std::to_string(bundle.size());
    struct Case {
        const char* what;
        std::string manifest;
    };
    const std::vector<Case> cases = {
        {"upper-case digests", "a.txt|" + upper(md5a) + "|5\nb.txt|" + upper(md5b) + "|5\n" + bundleLine + "\n"},
        {"CRLF with a trailing blank line", "a.txt|" + md5a + "|5\r\nb.txt|" + md5b + "|5\r\n" + bundleLine + "\r\n\r\n"},
        {"blanks around the fields", " a.txt |" + md5a + " | 5\n\tb.txt\t|" + md5b + "|5\n   \n" + bundleLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The check: every file downloaded once, under its name without blanks, and nothing again at
        // the next start.
        StartOver();
        runSettings.Change([](RunSettings& s) { s.updateMode = s.assetBundleMode = true; });
        hall->Put("hall", "a.txt", a);
        hall->Put("hall", "b.txt", b);
        hall->PutManifestBundle("hall");
        hall->Put("hall", "files.txt", c.manifest);
        Start();
        RunStartup();
        ASSERT_FALSE(Manager().StartupFailed());
        EXPECT_EQ(ReadAll(DataHall() / "a.txt"), a);
        EXPECT_EQ(ReadAll(DataHall() / "b.txt"), b);
        EXPECT_EQ(hall->server().RequestCount(), 4u);
        Manager().CheckExtractResource();
        RunStartup();
        ASSERT_FALSE(Manager().StartupFailed());
        EXPECT_EQ(hall->server().RequestCount(), 5u) << "only files.txt again";
        world->Shutdown();

        // The extraction reads the same lines the same way.
        StartOver();
        serveHall = false;
        Write(PackagedHall() / "a.txt", a);
        Write(PackagedHall() / "b.txt", b);
        Write(PackagedHall() / "hall", bundle);
        Write(PackagedHall() / "files.txt", c.manifest);
        Start();
        RunStartup();
        EXPECT_EQ(ReadAll(DataHall() / "a.txt"), a);
        EXPECT_EQ(ReadAll(DataHall() / "b.txt"), b);
        std::size_t extracted = 0;
        for (const auto& r : reports) extracted += r.status == "UpdateExtract";
        EXPECT_EQ(extracted, 3u);
        world->Shutdown();
        serveHall = true;
    }
}

TEST_F(GameManagerTest, ModuleNameThatIsNotOnePlainFolderNameFailsItsStepAndWritesNothing) {
    Start();
    RunStartup();
    ASSERT_FALSE(Manager().StartupFailed());
    // What a server would answer for the names that leave the folder, if it were asked.
    const std::string md5 = StringUtility::GetMd5Value("x");
    for (const char* folder : {"StreamingAssets/test/escape", "StreamingAssets/escape", "escape"}) {
        Write(hall->Root() / folder / "files.txt", "x.txt|" + md5 + "|1\n");
        Write(hall->Root() / folder / "x.txt", "x");
    }
    Write(fs::path(Util::AppContentPath()) / "escape/files.txt", "x.txt|" + md5 + "|1\n");
    Write(fs::path(Util::AppContentPath()) / "escape/x.txt", "x");
    const std::vector<std::string> names = {"../escape", "../../escape", "..", ".", "a/b", "", "a\\b", "/abs", "x/../y"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto before = Snapshot();
        Util::CallMethod("Game", "Clear");
        engine::Debug::SetEcho(false);
        Util::CallMethod("Game", "Module", {lua::Value("ExtractResource"), lua::Value(name)});
        ASSERT_TRUE(RunUntilCalls("ExtractFailed"));
        Util::CallMethod("Game", "Module", {lua::Value("CheckResource"), lua::Value(name)});
        ASSERT_TRUE(RunUntilCalls("CheckFailed"));
        Util::CallMethod("Game", "Module", {lua::Value("UpdateResource"), lua::Value(name)});
        ASSERT_TRUE(RunUntilCalls("UpdateCompleted"));
        world->RunFrames(3);
        engine::Debug::SetEcho(true);
        EXPECT_EQ(Calls(), "ExtractFailed,CheckFailed,UpdateCompleted");  // the check listed nothing
        EXPECT_EQ(Snapshot(), before);
        EXPECT_GE(CountLines(warnings, {"is not one plain folder name"}), 2u);
        warnings.clear();
    }
}

TEST_F(GameManagerTest, CheckRemovesWhatInterruptedWritesLeftInTheModuleFolder) {
    hall->Put("hall", "a.txt", "alpha");
    hall->Put("hall", "keep.partial", "a listed file with a leftover's name");
    hall->PutManifestBundle("hall");
    hall->WriteManifest("hall");
    const std::vector<std::string> leftovers = {"a.txt.3.unchecked.7.partial", "lua/b.bin.12.unchecked",
                                                "files.txt.partial", "c.txt.5.partial", "deep/er/d.txt.1.partial"};
    for (const auto& name : leftovers) WriteData(name, std::string(1000, 'z'));
    WriteData("mine.txt", "not the host's");
    WriteData("notes.unchecked", "not numbered: not the host's");
    Start();
    RunStartup();
    ASSERT_FALSE(Manager().StartupFailed());
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(DataHall() / name)) << name;
    EXPECT_EQ(ReadAll(DataHall() / "keep.partial"), "a listed file with a leftover's name");
    EXPECT_EQ(ReadAll(DataHall() / "mine.txt"), "not the host's");
    EXPECT_TRUE(fs::exists(DataHall() / "notes.unchecked"));
    EXPECT_TRUE(fs::is_directory(DataHall() / "deep/er"));
}

TEST_F(GameManagerTest, EveryFailureWritesItsReasonAsAnEngineWarning) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<std::string> parts;  // what the warning line names
    };
    const std::vector<Case> cases = {
        {"a 404", [this] { hall->server().SetFault(hall->UrlPath("hall", "a.bin"), devserver::Fault::Status(404)); },
         {"Download file failed: http://127.0.0.1:", "/StreamingAssets/test/unknow/hall/a.bin?v=", "404"}},
        {"a cut", [this] { hall->server().SetFault(hall->UrlPath("hall", "a.bin"), devserver::Fault::CutAfter(1000)); },
         {"Download file failed: ", "/hall/a.bin?v=", "transfer closed"}},
        {"a wrong digest", [this] { hall->server().SetFault(hall->UrlPath("hall", "a.bin"), devserver::Fault::AlterAt(10)); },
         {"Download file failed: ", "/hall/a.bin?v=", "has the MD5", "not the listed"}},
        {"a write that fails", [this] { WriteData("a.bin/occupied", "x"); },
         {"Download file failed: ", "/hall/a.bin?v=", "cannot write", "a.bin"}},
        {"a manifest 404", [this] { hall->server().SetFault(hall->UrlPath("hall", "files.txt"), devserver::Fault::Status(404)); },
         {"Check file failed", "/StreamingAssets/test/unknow/hall/files.txt?v=", "404"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        hall->Put("hall", "a.bin", Big(5000, 4));
        hall->PutManifestBundle("hall");
        hall->WriteManifest("hall");
        ServeHall();
        c.arrange();
        warnings.clear();
        engine::Debug::SetEcho(false);
        Start();
        RunStartup();
        engine::Debug::SetEcho(true);
        EXPECT_TRUE(Manager().StartupFailed());
        std::vector<std::string> found;
        for (const auto& line : warnings) {
            bool all = true;
            for (const auto& part : c.parts) all = all && line.find(part) != std::string::npos;
            if (all) found.push_back(line);
        }
        EXPECT_EQ(found.size(), 1u) << ::testing::PrintToString(warnings);
        world->Shutdown();
    }
}

}  // namespace

namespace {

TEST_F(GameManagerTest, ScriptsWrapTheHostsReceiver) {
    WriteScript("Logic/Game.lua", std::string(kRecordingGame) + kDownloadScript + R"(
function Game.Wrap()
    local gm = Thistlecombe.LuaHelper.GetGameManager()
    gm.updateState = gm.updateState  -- read and put back: still the host's receiver
    local host = gm.updateState
    gm.updateState = function(status, desc, cur, total)
        calls[#calls + 1] = "wrapped:" .. status
        host(status, desc, cur, total)
    end
end
function Game.PutBack()
    local gm = Thistlecombe.LuaHelper.GetGameManager()
    local wrapped = gm.updateState
    gm.updateState = nil
    calls[#calls + 1] = "cleared:" .. tostring(gm.updateState)
    gm.updateState = wrapped
end
function Game.Report(status) Thistlecombe.LuaHelper.GetGameManager().updateState(status, "from the script", 1, 4) end
)");
    Start();
    RunStartup();
    ASSERT_FALSE(Manager().StartupFailed());
    Util::CallMethod("Game", "Clear");
    reports.clear();
    Util::CallMethod("Game", "Wrap");
    Util::CallMethod("Game", "Module", {lua::Value("CheckResource"), lua::Value("hall")});
    ASSERT_TRUE(RunUntilCalls("CheckCompleted"));
    Util::CallMethod("Game", "Module", {lua::Value("UpdateResource"), lua::Value("hall")});
    ASSERT_TRUE(RunUntilCalls("UpdateCompleted"));
    EXPECT_EQ(Calls(), "CheckCompleted:0:0,wrapped:UpdateDownload,wrapped:UpdateFinished,UpdateCompleted");
    // The host's receiver still got every report, through the script.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].status, "UpdateDownload");
    EXPECT_EQ(reports[1].desc, "加载完成");
    // The script's function taken away and put back; the script calls it itself.
    Util::CallMethod("Game", "PutBack");
    Util::CallMethod("Game", "Report", {lua::Value("UpdateMessage")});
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2].desc, "from the script");
    EXPECT_EQ(reports[2].cur, 1);
    EXPECT_EQ(reports[2].total, 4);
    EXPECT_EQ(Calls(), "CheckCompleted:0:0,wrapped:UpdateDownload,wrapped:UpdateFinished,UpdateCompleted,cleared:nil,"
                       "wrapped:UpdateMessage");
}

}  // namespace

namespace {

// Signed manifests carry a version; a lower one than the module's highest accepted is refused, so a
// server (or anyone in between) cannot bring back an older signed hall. Unsigned, versions are not
// looked at.
TEST_F(GameManagerTest, OlderSignedManifestIsRefusedAsARollback) {
    const SigningKey key;
    struct Step {
        std::int64_t version;  // 0: no version line
        bool accepted;
    };
    const Step signedSteps[] = {{5, true}, {3, false}, {0, false}, {5, true}, {6, true}, {5, false}};
    const Step unsignedSteps[] = {{5, true}, {3, true}, {0, true}};
    for (const bool signing : {true, false}) {
        SCOPED_TRACE(signing ? "signed" : "unsigned");
        StartOver();
        runSettings.Change([&](RunSettings& s) { s.manifestPublicKey = signing ? key.PublicKeyHex() : ""; });
        hall->PutManifestBundle("hall");
        bool first = true;
        for (const Step& step : signing ? std::span<const Step>(signedSteps) : std::span<const Step>(unsignedSteps)) {
            SCOPED_TRACE(step.version);
            hall->Put("hall", "a.txt", "content of version " + std::to_string(step.version));
            std::string manifest = HallServer::ManifestOf(hall->ModuleFolder("hall"));
            if (step.version > 0) manifest = "#version " + std::to_string(step.version) + "\n" + manifest;
            hall->Put("hall", "files.txt", manifest);
            hall->Put("hall", "files.txt.sig", key.Sign(manifest));
            warnings.clear();
            reports.clear();
            engine::Debug::SetEcho(false);
            if (first) Start();
            else Manager().CheckExtractResource();
            first = false;
            RunStartup();
            engine::Debug::SetEcho(true);
            EXPECT_EQ(Manager().StartupFailed(), !step.accepted);
            if (step.accepted) {
                EXPECT_EQ(ReadAll(DataHall() / "a.txt"), "content of version " + std::to_string(step.version));
                EXPECT_EQ(ReadAll(DataHall() / "files.txt"), manifest);
            } else {
                ASSERT_FALSE(reports.empty());
                EXPECT_EQ(reports.back().desc, kCheckFailed);
                EXPECT_EQ(CountLines(warnings, {"Check file failed", "is version " + std::to_string(step.version),
                                                "older than version", "refused"}),
                          1u);
                EXPECT_NE(ReadAll(DataHall() / "files.txt"), manifest);
            }
        }
        world->Shutdown();
    }
}

}  // namespace

namespace {

// The channel is the package's Resources/channel.txt without the blanks around it (a file written with
// echo ends in a line feed); without one, the module's folder sits right below StreamingAssets/, as
// thistle-pack --channel "" writes it.
TEST_F(GameManagerTest, ChannelIsReadWithoutBlanksAndAnEmptyOneLeavesItsFolderOut) {
    struct Case {
        const char* what;
        std::optional<std::string> channelFile;  // nullopt: none
        std::string served;                      // the server's channel folder
    };
    const std::vector<Case> cases = {
        {"written with echo", "test\n", "test"},
        {"CRLF and blanks", "  test \r\n", "test"},
        {"only blanks", " \n", ""},
        {"absent", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        hall = std::make_unique<HallServer>(c.served);
        hall->Put("hall", "a.txt", "alpha");
        hall->PutManifestBundle("hall");
        hall->WriteManifest("hall");
        ServeHall();
        const fs::path channel = fs::path(engine::Application::resourcesPath()) / "channel.txt";
        if (c.channelFile) Write(channel, *c.channelFile);
        else fs::remove(channel);
        Start();
        RunStartup();
        EXPECT_FALSE(Manager().StartupFailed());
        EXPECT_EQ(ReadAll(DataHall() / "a.txt"), "alpha");
        world->Shutdown();
    }
    // A channel that is not one folder name fails the check, saying so.
    StartOver();
    ServeHall();
    Write(fs::path(engine::Application::resourcesPath()) / "channel.txt", "a/../b");
    engine::Debug::SetEcho(false);
    Start();
    RunStartup();
    engine::Debug::SetEcho(true);
    EXPECT_TRUE(Manager().StartupFailed());
    EXPECT_EQ(CountLines(warnings, {"the channel 'a/../b'", "is not one plain folder name"}), 1u);
}

}  // namespace

namespace {

TEST_F(GameManagerTest, ExtractionThatCannotWriteFailsTheStartUpWithItsOwnReport) {
    serveHall = false;
    Package({{"a.txt", "alpha"}, {"b.txt", "bravo"}});
    // Where b.txt goes there is a folder with something in it: its write fails, as a full disk's would.
    WriteData("b.txt/occupied", "x");
    engine::Debug::SetEcho(false);
    Start();
    RunStartup();
    engine::Debug::SetEcho(true);
    EXPECT_TRUE(Manager().StartupFailed());
    EXPECT_FALSE(GameManager::Initialize());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().status, "UpdateFailed");
    EXPECT_EQ(reports.back().desc, "<color=red>解压资源失败！请检测存储空间，点击任意位置重试（或退出重进）</color>");
    EXPECT_FALSE(fs::exists(DataHall() / "files.txt")) << "a later start extracts again";
    EXPECT_EQ(CountLines(warnings, {"Extract failed", "cannot extract the module 'hall'", "b.txt"}), 1u);
    // Once the folder is out of the way, the retry extracts everything and starts.
    fs::remove_all(DataHall() / "b.txt");
    Manager().CheckExtractResource();
    RunStartup();
    EXPECT_FALSE(Manager().StartupFailed());
    EXPECT_EQ(ReadAll(DataHall() / "b.txt"), "bravo");
}

}  // namespace
