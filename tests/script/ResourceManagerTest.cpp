#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/image/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/image/Texture2D.h"
#include "tests/engine/image/MediaFiles.h"
#include "tests/script/ResourceManagerFixture.h"
#include "tools/devserver/Fault.h"

using thistle::testing::AssetFile;
using thistle::testing::Prefab;
using thistle::testing::TextFile;
using Thistlecombe::ResourceManager;
using Strings = std::vector<std::string>;

namespace {

// The names of the delivered objects, "-" for none.
std::string Names(const std::vector<engine::Object*>& objects) {
    std::string out;
    for (auto* o : objects) out += (out.empty() ? "" : ",") + (o ? o->name() : std::string("-"));
    return out;
}

class ResourceManagerTest : public thistle::testing::ResourceManagerFixture {
protected:
    // The hall of most tests: a panel bundle that depends on an atlas bundle, and a loose one.
    void WriteHall() {
        WriteManifest({{"ui/main.abpack", {"common/atlas.abpack"}}, {"common/atlas.abpack", {}}, {"ui/extra.abpack", {}}});
        WriteBundle("ui/main.abpack", {Prefab("MainPanel"), Prefab("Dialog")});
        WriteBundle("common/atlas.abpack", {TextFile("colors.txt", "red")});
        WriteBundle("ui/extra.abpack", {Prefab("Extra")});
    }
};

TEST_F(ResourceManagerTest, InitializeRecordsTheHallManifestAndCallsBack) {
    WriteHall();
    InitializeHall();
    ASSERT_NE(Manager().GetManifest("HALL"), nullptr);
    EXPECT_EQ(Manager().GetManifest("hall")->GetAllAssetBundles(),
              (Strings{"ui/main.abpack", "common/atlas.abpack", "ui/extra.abpack"}));
    EXPECT_NE(Manager().GetLoadedAssetBundle("hall"), nullptr);  // the manifest bundle, read unscrambled
    EXPECT_TRUE(errors.empty());
}

TEST_F(ResourceManagerTest, MissingOrScrambledManifestBundleLeavesInitOKUncalled) {
    WriteBundle("hall", {{"AssetBundleManifest", "manifest", thistle::testing::Text(R"({"bundles": []})")}});
    for (bool missing : {false, true}) {
        if (missing) std::filesystem::remove(HallFolder() / "hall");
        bool called = false;
        errors.clear();
        Manager().Initialize("hall", [&] { called = true; });
        EXPECT_TRUE(RunUntil([&] { return !Manager().HasLoadRequests("hall"); }));
        world->RunFrames(3);
        EXPECT_FALSE(called);
        EXPECT_EQ(Manager().GetManifest("hall"), nullptr);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), "OnLoadAsset--->>>hall");
        EXPECT_EQ(errors.size(), missing ? 2u : 1u);  // "www error" only for the missing file
    }
}

TEST_F(ResourceManagerTest, TwoLoadsFromOneBundleInTheSameFrameFetchItOnceAndCallBackInCallOrder) {
    WriteHall();
    auto& server = Serve();
    InitializeHall();
    const std::size_t before = server.RequestCount();
    std::vector<std::string> calls;
    std::vector<engine::Object*> first, second;
    Manager().LoadPrefab("extra.abpack", "Extra", [&](const auto& objects) { calls.push_back("first"), first = objects; });
    Manager().LoadPrefab("extra.abpack", Strings{"Extra"}, [&](const auto& objects) { calls.push_back("second"), second = objects; });
    ASSERT_TRUE(RunUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (Strings{"first", "second"}));
    EXPECT_EQ(server.RequestCount() - before, 1u);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(dynamic_cast<engine::PrefabAsset*>(first[0]), nullptr);
    EXPECT_EQ(first, second);  // one bundle: the asset is made once
    EXPECT_EQ(Manager().GetLoadedAssetBundle("ui/extra.abpack")->m_ReferencedCount, 2);
    EXPECT_FALSE(Manager().HasLoadRequests("ui/extra.abpack"));
}

TEST_F(ResourceManagerTest, RequestsAddedWhileTheQueueRunsAreServedByItInOrder) {
    WriteHall();
    auto& server = Serve();
    InitializeHall();
    server.SetFault("/hall/ui/extra.abpack", devserver::Fault::StallAfter(0));
    const std::size_t before = server.RequestCount();
    std::vector<std::string> calls;
    Manager().LoadPrefab("extra.abpack", "Extra", [&](const auto&) {
        calls.push_back("first");
        // Made from inside the queue's own callback: the queue still runs and takes it.
        EXPECT_TRUE(Manager().HasLoadRequests("ui/extra.abpack"));
        Manager().LoadPrefab("extra.abpack", "Extra", [&](const auto& o) { calls.push_back("from first:" + Names(o)); });
    });
    world->RunFrames(3);  // the fetch has begun and stalls
    ASSERT_TRUE(Manager().HasLoadRequests("ui/extra.abpack"));
    Manager().LoadPrefab("ui/extra.abpack", "Extra", [&](const auto&) { calls.push_back("later"); });
    server.ReleaseStalls();
    ASSERT_TRUE(RunUntil([&] { return calls.size() == 3; }));
    EXPECT_EQ(calls, (Strings{"first", "later", "from first:Extra"}));
    EXPECT_EQ(server.RequestCount() - before, 1u);
    EXPECT_FALSE(Manager().HasLoadRequests("ui/extra.abpack"));
    EXPECT_EQ(Manager().GetLoadedAssetBundle("ui/extra.abpack")->m_ReferencedCount, 3);
}

TEST_F(ResourceManagerTest, ABundleIsLoadedAfterItsDependenciesWhichAreRecorded) {
    WriteHall();
    InitializeHall();
    std::optional<std::string> got;
    Manager().LoadPrefab("main.abpack", Strings{"MainPanel", "Dialog"}, [&](const auto& objects) { got = Names(objects); });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, "MainPanel,Dialog");
    EXPECT_EQ(Manager().GetRecordedDependencies("ui/main.abpack"), (Strings{"common/atlas.abpack"}));
    ASSERT_NE(Manager().GetLoadedAssetBundle("common/atlas.abpack"), nullptr);
    EXPECT_EQ(Manager().GetLoadedAssetBundle("common/atlas.abpack")->m_ReferencedCount, 0);
    EXPECT_EQ(Manager().LoadedBundleCount(), 3u);  // hall, the atlas and the panel
}

TEST_F(ResourceManagerTest, LoadedDependenciesGetTheirCountsRaisedAndOnlyTheBundleIsFetched) {
    WriteHall();
    auto& server = Serve();
    InitializeHall();
    bool atlas = false;
    Manager().LoadTextAsset("atlas.abpack", Strings{"colors.txt"}, [&](const auto&) { atlas = true; });
    ASSERT_TRUE(RunUntil([&] { return atlas; }));
    ASSERT_EQ(Manager().GetLoadedAssetBundle("common/atlas.abpack")->m_ReferencedCount, 1);
    const std::size_t before = server.RequestCount();
    bool panel = false;
    Manager().LoadPrefab("main.abpack", "MainPanel", [&](const auto&) { panel = true; });
    ASSERT_TRUE(RunUntil([&] { return panel; }));
    EXPECT_EQ(server.RequestCount() - before, 1u);
    EXPECT_EQ(Manager().GetLoadedAssetBundle("common/atlas.abpack")->m_ReferencedCount, 2);
    EXPECT_EQ(Manager().GetLoadedAssetBundle("ui/main.abpack")->m_ReferencedCount, 1);
}

TEST_F(ResourceManagerTest, EachFamilyDeliversItsAssetType) {
    WriteManifest({{"media.abpack", {}}});
    WriteBundle("media.abpack", {{"logo.png", "sprite", media::Png(4, 2)}, TextFile("notes.txt", "hi"), Prefab("Card")});
    InitializeHall();
    std::vector<engine::Object*> prefab, sprite, texture, text;
    auto keep = [](std::vector<engine::Object*>& into) { return [&into](const auto& objects) { into = objects; }; };
    Manager().LoadPrefab("media.abpack", Strings{"Card"}, keep(prefab));
    Manager().LoadSprite("media.abpack", Strings{"logo.png"}, keep(sprite));
    Manager().LoadTexture("media.abpack", Strings{"logo.png"}, keep(texture));
    Manager().LoadTextAsset("media.abpack", Strings{"notes.txt", "Card"}, keep(text));
    ASSERT_TRUE(RunUntil([&] { return !text.empty(); }));
    EXPECT_NE(dynamic_cast<engine::PrefabAsset*>(prefab.at(0)), nullptr);
    EXPECT_NE(dynamic_cast<engine::Sprite*>(sprite.at(0)), nullptr);
    auto* picture = dynamic_cast<engine::Texture2D*>(texture.at(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 4);
    ASSERT_NE(dynamic_cast<engine::TextAsset*>(text.at(0)), nullptr);
    EXPECT_EQ(dynamic_cast<engine::TextAsset*>(text.at(0))->text(), "hi");
    EXPECT_EQ(text.at(1), nullptr);  // a prefab is no text asset
}

TEST_F(ResourceManagerTest, AMissingAssetNameYieldsNoneInItsPlace) {
    WriteHall();
    InitializeHall();
    std::optional<std::string> got;
    Manager().LoadPrefab("main.abpack", Strings{"MainPanel", "NoSuchPanel", "Dialog"},
                         [&](const auto& objects) { got = Names(objects); });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, "MainPanel,-,Dialog");
}

TEST_F(ResourceManagerTest, UnreadableBundleIsNotStoredAndItsWaitingRequestsAreDropped) {
    const struct {
        const char* what;
        std::function<std::vector<std::uint8_t>()> bytes;
    } cases[] = {
        {"corrupt", [] { return thistle::testing::Text("not a bundle at all, only some text"); }},
        {"scrambled with another key",
         [] { return Scrambled(Archive("ui/extra.abpack", {Prefab("Extra")}), "another-key!"); }},
        {"not scrambled", [] { return Archive("ui/extra.abpack", {Prefab("Extra")}); }},
    };
    WriteHall();
    InitializeHall();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("ui/extra.abpack", c.bytes());
        errors.clear();
        int callbacks = 0;
        Manager().LoadPrefab("extra.abpack", "Extra", [&](const auto&) { ++callbacks; });
        Manager().LoadPrefab("extra.abpack", "Extra", [&](const auto&) { ++callbacks; });
        ASSERT_TRUE(RunUntil([&] { return !Manager().HasLoadRequests("ui/extra.abpack"); }));
        world->RunFrames(3);
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(errors, (Strings{"OnLoadAsset--->>>ui/extra.abpack"}));
        EXPECT_EQ(Manager().GetLoadedAssetBundle("ui/extra.abpack"), nullptr);
    }
}

TEST_F(ResourceManagerTest, MissingBundleFileGivesTheWwwErrorLine) {
    WriteHall();
    std::filesystem::remove(HallFolder() / "ui/extra.abpack");
    InitializeHall();
    bool called = false;
    Manager().LoadPrefab("extra.abpack", "Extra", [&](const auto&) { called = true; });
    ASSERT_TRUE(RunUntil([&] { return !Manager().HasLoadRequests("ui/extra.abpack"); }));
    EXPECT_FALSE(called);
    ASSERT_EQ(errors.size(), 2u);
    const std::string url = "file://" + data.str() + "/hall/ui/extra.abpack";
    EXPECT_EQ(errors[0].rfind("www error : ", 0), 0u) << errors[0];
    EXPECT_GT(errors[0].size(), std::string("www error : ").size() + std::string(" url : ").size() + url.size());
    EXPECT_EQ(errors[0].substr(errors[0].size() - (" url : " + url).size()), " url : " + url);
    EXPECT_EQ(errors[1], "OnLoadAsset--->>>ui/extra.abpack");
}

TEST_F(ResourceManagerTest, ADependencyStillLoadingWhenItsDependentFinishesIsNotWaitedFor) {
    WriteHall();
    auto& server = Serve();
    InitializeHall();
    server.SetFault("/hall/common/atlas.abpack", devserver::Fault::StallAfter(0));
    bool atlas = false, panel = false;
    Manager().LoadTextAsset("atlas.abpack", Strings{"colors.txt"}, [&](const auto&) { atlas = true; });
    Manager().LoadPrefab("main.abpack", "MainPanel", [&](const auto&) { panel = true; });
    // The panel bundle arrives while the atlas is stalled: it is stored, but does not count as loaded,
    // so its request is dropped.
    ASSERT_TRUE(RunUntil([&] { return !Manager().HasLoadRequests("ui/main.abpack"); }));
    EXPECT_FALSE(panel);
    EXPECT_EQ(errors, (Strings{"OnLoadAsset--->>>ui/main.abpack"}));
    EXPECT_EQ(Manager().GetLoadedAssetBundle("ui/main.abpack"), nullptr);
    server.ReleaseStalls();
    ASSERT_TRUE(RunUntil([&] { return atlas; }));
    // Now both are stored, and the panel counts as loaded without being fetched again.
    EXPECT_NE(Manager().GetLoadedAssetBundle("ui/main.abpack"), nullptr);
    const std::size_t before = server.RequestCount();
    Manager().LoadPrefab("main.abpack", "MainPanel", [&](const auto&) { panel = true; });
    ASSERT_TRUE(RunUntil([&] { return panel; }));
    EXPECT_EQ(server.RequestCount(), before);
}

struct NameCase {
    const char* abName;
    const char* path;  // nullptr: refused
};

TEST_F(ResourceManagerTest, BundleNamesResolveToTheirPaths) {
    WriteHall();
    InitializeHall();
    const NameCase cases[] = {
        {"main.abpack", "ui/main.abpack"},        // a short name: the listed path whose last segment it is
        {"MAIN.abpack", "ui/main.abpack"},        // lower-cased first
        {"ui/Main.abpack", "ui/main.abpack"},     // a name with "/" is only lower-cased
        {"other/thing.abpack", "other/thing.abpack"},
        {"Hall", "Hall"},                         // without the extension: unchanged
        {"main.ABPACK", "main.ABPACK"},           // the extension is case-sensitive
        {"nothing.abpack", nullptr},
    };
    for (const auto& c : cases) {
        errors.clear();
        const auto path = Manager().GetRealAssetPath(c.abName);
        EXPECT_EQ(path, c.path ? std::optional<std::string>(c.path) : std::nullopt) << c.abName;
        EXPECT_EQ(errors, c.path ? Strings{} : Strings{std::string("GetRealAssetPath Error:>>") + c.abName}) << c.abName;
    }
}

TEST_F(ResourceManagerTest, UnknownShortNameOrAPathLeavingTheHallFolderIsRefused) {
    WriteHall();
    InitializeHall();
    for (const char* name : {"nothing.abpack", "../secret.abpack", "../../etc/passwd", "/abs.abpack", "a?b"}) {
        errors.clear();
        bool called = false;
        EXPECT_THROW(Manager().LoadPrefab(name, "X", [&](const auto&) { called = true; }), std::invalid_argument) << name;
        EXPECT_THROW(Manager().UnloadAssetBundle(name), std::invalid_argument) << name;
        EXPECT_FALSE(Manager().HasLoadRequests(name));
        world->RunFrames(2);
        EXPECT_FALSE(called);
    }
    errors.clear();
    EXPECT_THROW(Manager().LoadPrefab("nothing.abpack", "X", nullptr), std::invalid_argument);
    EXPECT_EQ(errors, (Strings{"GetRealAssetPath Error:>>nothing.abpack"}));
}

TEST_F(ResourceManagerTest, UnloadOfABundleNotLoadedLogsBothCountsAndUnloadsItsRecordedDependencies) {
    WriteHall();
    auto& server = Serve();
    InitializeHall();
    // The panel is fetched while its atlas stalls: its dependency record stays, the panel does not count.
    server.SetFault("/hall/common/atlas.abpack", devserver::Fault::StallAfter(0));
    bool atlas = false;
    Manager().LoadTextAsset("atlas.abpack", Strings{"colors.txt"}, [&](const auto&) { atlas = true; });
    Manager().LoadPrefab("main.abpack", "MainPanel", nullptr);
    ASSERT_TRUE(RunUntil([&] { return !Manager().HasLoadRequests("ui/main.abpack"); }));
    server.ReleaseStalls();
    ASSERT_TRUE(RunUntil([&] { return atlas; }));
    // Stored now: hall, the panel and the atlas. Unloading the atlas alone leaves the panel stored but
    // no longer counting as loaded.
    ClearEngineLog();
    Manager().UnloadAssetBundle("atlas.abpack");
    EXPECT_EQ(EngineLog(engine::LogType::Log),
              (Strings{"3 assetbundle(s) in memory before unloading common/atlas.abpack",
                       "common/atlas.abpack has been unloaded successfully",
                       "2 assetbundle(s) in memory after unloading common/atlas.abpack"}));
    // The panel is stored but not loaded (its atlas is gone): unloading it logs the counts and unloads
    // nothing of its own, and its recorded dependency is no longer stored either.
    ClearEngineLog();
    Manager().UnloadAssetBundle("main.abpack");
    EXPECT_EQ(EngineLog(engine::LogType::Log),
              (Strings{"2 assetbundle(s) in memory before unloading ui/main.abpack",
                       "2 assetbundle(s) in memory after unloading ui/main.abpack"}));
    EXPECT_TRUE(Manager().GetRecordedDependencies("ui/main.abpack").empty());
}

TEST_F(ResourceManagerTest, UnloadOfANeverLoadedBundleUnloadsTheDependenciesRecordedForIt) {
    WriteHall();
    auto& server = Serve();
    InitializeHall();
    // The panel's file is refused: its dependency is loaded and recorded, the panel itself never stored.
    server.SetFault("/hall/ui/main.abpack", devserver::Fault::Status(404));
    Manager().LoadPrefab("main.abpack", "MainPanel", nullptr);
    ASSERT_TRUE(RunUntil([&] { return !Manager().HasLoadRequests("ui/main.abpack"); }));
    ASSERT_EQ(Manager().GetLoadedAssetBundle("ui/main.abpack"), nullptr);
    ASSERT_NE(Manager().GetLoadedAssetBundle("common/atlas.abpack"), nullptr);
    ClearEngineLog();
    Manager().UnloadAssetBundle("ui/main.abpack");
    EXPECT_EQ(EngineLog(engine::LogType::Log),
              (Strings{"2 assetbundle(s) in memory before unloading ui/main.abpack",
                       "common/atlas.abpack has been unloaded successfully",
                       "1 assetbundle(s) in memory after unloading ui/main.abpack"}));
    EXPECT_EQ(Manager().GetLoadedAssetBundle("common/atlas.abpack"), nullptr);
    EXPECT_TRUE(Manager().GetRecordedDependencies("ui/main.abpack").empty());
}

TEST_F(ResourceManagerTest, UnloadKeepsOrDestroysTheLoadedAssets) {
    WriteHall();
    InitializeHall();
    for (bool thorough : {false, true}) {
        SCOPED_TRACE(thorough);
        std::vector<engine::Object*> objects;
        Manager().LoadPrefab("main.abpack", "MainPanel", [&](const auto& o) { objects = o; });
        ASSERT_TRUE(RunUntil([&] { return !objects.empty(); }));
        engine::Handle<engine::Object> panel(objects[0]);
        Manager().UnloadAssetBundle("main.abpack", thorough);
        EXPECT_EQ(Manager().GetLoadedAssetBundle("ui/main.abpack"), nullptr);
        EXPECT_EQ(Manager().GetLoadedAssetBundle("common/atlas.abpack"), nullptr);
        EXPECT_EQ(panel.IsAlive(), !thorough);
        EXPECT_EQ(Manager().LoadedBundleCount(), 1u);  // the manifest bundle stays
    }
}

TEST_F(ResourceManagerTest, ACallbackThatUnloadsTheBundleLeavesLaterRequestsServedFromAFreshLoad) {
    WriteHall();
    InitializeHall();
    std::vector<std::string> got;
    Manager().LoadPrefab("extra.abpack", "Extra", [&](const auto& o) {
        got.push_back(Names(o));
        Manager().UnloadAssetBundle("extra.abpack", true);
    });
    Manager().LoadPrefab("extra.abpack", "Extra", [&](const auto& o) { got.push_back(Names(o)); });
    ASSERT_TRUE(RunUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (Strings{"Extra", "Extra"}));
    EXPECT_NE(Manager().GetLoadedAssetBundle("ui/extra.abpack"), nullptr);
}

TEST_F(ResourceManagerTest, ADependencyCycleInTheManifestEnds) {
    WriteManifest({{"a.abpack", {"b.abpack"}}, {"b.abpack", {"a.abpack"}}, {"c.abpack", {"a.abpack"}}});
    for (const char* name : {"a.abpack", "b.abpack", "c.abpack"}) WriteBundle(name, {Prefab(std::string("P") + name[0])});
    InitializeHall();
    std::optional<std::string> got;
    Manager().LoadPrefab("c.abpack", "Pc", [&](const auto& o) { got = Names(o); });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, "Pc");
    EXPECT_EQ(Manager().LoadedBundleCount(), 4u);
}

TEST_F(ResourceManagerTest, DestroyingTheManagerWhileBundlesLoadEndsItsRoutinesWithoutCallbacks) {
    WriteHall();
    auto& server = Serve();
    InitializeHall();
    server.SetFault("/hall/common/atlas.abpack", devserver::Fault::StallAfter(0));
    bool called = false;
    Manager().LoadPrefab("main.abpack", "MainPanel", [&](const auto&) { called = true; });
    Manager().LoadTextAsset("atlas.abpack", Strings{"colors.txt"}, [&](const auto&) { called = true; });
    world->RunFrames(3);
    world->engine().Destroy(Manager());
    world->RunFrames(2);
    EXPECT_EQ(services.Get<ResourceManager>(), nullptr);
    server.ReleaseStalls();
    world->RunFrames(5);
    EXPECT_FALSE(called);
}

}  // namespace
