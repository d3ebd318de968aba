// The module folder that thistle-pack writes: every bundle loads in the engine once descrambled, the
// manifest bundle lists every bundle with its dependencies, files.txt describes the files exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "PackFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/ui/Slider.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "util/StringUtility.h"

using thistle::testing::PackFixture;
namespace fs = std::filesystem;
using namespace thistle::pack;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '|');) fields.push_back(field);
    return fields;
}

}  // namespace

class ModulePacking : public PackFixture {};

TEST_F(ModulePacking, WritesEveryBundleTheManifestBundleAndFilesTxt) {
    Pack().WriteTo(Out(), std::nullopt);
    std::set<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(Out()))
        if (entry.is_regular_file()) written.insert(fs::relative(entry.path(), Out()).generic_string());
    EXPECT_EQ(written, (std::set<std::string>{"files.txt", "hall", "lua.abpack", "runelib.abpack", "ui/screen.abpack",
                                              "common/art.abpack"}));
}

TEST_F(ModulePacking, FilesTxtGivesPathDigestAndSizeOfEveryFileSortedWithoutBlankLines) {
    Pack().WriteTo(Out(), std::nullopt);
    const auto bytes = Read(Out() / "files.txt");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    EXPECT_FALSE(text.ends_with("\n")) << "no line feed after the last line";
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    for (const auto& line : lines) {
        const auto fields = Split(line);
        ASSERT_EQ(fields.size(), 3u) << line;
        const fs::path file = Out() / fields[0];
        ASSERT_TRUE(fs::is_regular_file(file)) << fields[0];
        EXPECT_EQ(fields[1], StringUtility::GetFileMd5(file.string())) << fields[0];
        EXPECT_EQ(fields[1].size(), 32u);
        EXPECT_EQ(fields[1].find_first_not_of("0123456789abcdef"), std::string::npos) << "lower-case hexadecimal";
        EXPECT_EQ(fields[2], std::to_string(fs::file_size(file))) << fields[0];
    }
    EXPECT_EQ(Split(lines[0])[0], "common/art.abpack") << "'/' separators, byte order";
}

TEST_F(ModulePacking, ManifestBundleIsPlainAndListsEveryBundleWithItsDependencies) {
    Pack().WriteTo(Out(), std::nullopt);
    engine::testing::World world;
    std::string reason;
    auto bundle = engine::AssetBundle::LoadFromMemory(Read(Out() / "hall"), "hall", &reason);
    ASSERT_TRUE(bundle) << "the manifest bundle loads without descrambling: " << reason;
    auto* manifest = bundle->LoadAsset<engine::AssetBundleManifest>(ModulePacker::kManifestAsset, engine::AssetType::Manifest);
    ASSERT_NE(manifest, nullptr);
    auto all = manifest->GetAllAssetBundles();
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{"common/art.abpack", "lua.abpack", "runelib.abpack", "ui/screen.abpack"}));
    EXPECT_EQ(manifest->GetDirectDependencies("ui/screen.abpack"), std::vector<std::string>{"common/art.abpack"});
    EXPECT_TRUE(manifest->GetDirectDependencies("common/art.abpack").empty());
    EXPECT_TRUE(manifest->GetDirectDependencies("lua.abpack").empty());
}

TEST_F(ModulePacking, BundlesLoadOnlyOnceDescrambledAndRecordTheirDependencies) {
    Pack().WriteTo(Out(), std::nullopt);
    for (const char* name : {"lua.abpack", "runelib.abpack", "ui/screen.abpack", "common/art.abpack"}) {
        std::string reason;
        EXPECT_FALSE(engine::AssetBundle::LoadFromMemory(Read(Out() / name), name, &reason)) << name << " is scrambled";
        EXPECT_TRUE(engine::AssetBundle::LoadFromMemory(Descrambled(Read(Out() / name)), name, &reason)) << name << ": " << reason;
    }
    auto screen = engine::AssetBundle::LoadFromMemory(Descrambled(Read(Out() / "ui/screen.abpack")));
    EXPECT_EQ(screen->dependencies(), std::vector<std::string>{"common/art.abpack"});
    auto lua = engine::AssetBundle::LoadFromMemory(Descrambled(Read(Out() / "lua.abpack")));
    EXPECT_EQ(lua->name(), "lua");
    EXPECT_EQ(lua->GetAllAssetNames(), (std::vector<std::string>{"logic/game.lua", "logic/screen.lua"}));
    const auto game = lua->LoadTextAsset("Logic/Game.lua");
    ASSERT_TRUE(game);
    EXPECT_EQ(std::string(game->begin(), game->end()), "Game = {}\n");
}

TEST_F(ModulePacking, AssetsLoadAsTheirTypesWithTheDescribedRectAndPivot) {
    Pack().WriteTo(Out(), std::nullopt);
    engine::testing::World world;
    auto art = engine::AssetBundle::LoadFromMemory(Descrambled(Read(Out() / "common/art.abpack")));
    ASSERT_TRUE(art);
    auto* logo = art->LoadAsset<engine::Sprite>("logo", engine::AssetType::Sprite);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->rect().width, 4);
    EXPECT_EQ(logo->rect().height, 2);
    EXPECT_FLOAT_EQ(logo->pivot().x, 0.5f);
    EXPECT_FLOAT_EQ(logo->pivot().y, 0.0f);
    auto* click = art->LoadAsset<engine::AudioClip>("click", engine::AssetType::Audio);
    ASSERT_NE(click, nullptr);
    EXPECT_NEAR(click->length(), 100.0 / 8000, 1e-6);
    const auto notice = art->LoadTextAsset("text/notice.txt");
    ASSERT_TRUE(notice) << "an asset without a name is named by its file";

    auto screenBundle = engine::AssetBundle::LoadFromMemory(Descrambled(Read(Out() / "ui/screen.abpack")));
    auto* prefab = screenBundle->LoadAsset<engine::PrefabAsset>("Screen", engine::AssetType::Prefab);
    ASSERT_NE(prefab, nullptr);
    auto& screen = prefab->Instantiate();
    const auto* title = screen.transform().Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject().GetComponent<engine::Text>()->text, "大厅");
    EXPECT_NE(screen.transform().Find("Logo")->gameObject().GetComponent<engine::Image>(), nullptr);
    EXPECT_NE(screen.transform().Find("Play")->gameObject().GetComponent<engine::Button>(), nullptr);
    EXPECT_FLOAT_EQ(screen.transform().Find("Volume")->gameObject().GetComponent<engine::Slider>()->value(), 0.25f);
}

TEST_F(ModulePacking, EqualInputGivesByteEqualFiles) {
    const auto first = Pack();
    const auto second = Pack();
    EXPECT_EQ(first.files(), second.files());
    EXPECT_EQ(first.FilesTxt(), second.FilesTxt());
}

TEST_F(ModulePacking, ServerCopyIsTheSameFilesUnderChannelPlatformAndModule) {
    const auto layout = Pack();
    layout.WriteTo(Out(), std::nullopt);
    const fs::path server = ModuleLayout::ServerFolder(Dir().path() / "server", "demo", "android", "hall");
    EXPECT_EQ(server, Dir().path() / "server" / "StreamingAssets" / "demo" / "android" / "hall");
    layout.WriteTo(server, std::nullopt);
    for (const auto& [path, bytes] : layout.files()) EXPECT_EQ(Read(server / path), Read(Out() / path)) << path;
    EXPECT_EQ(Read(server / "files.txt"), Read(Out() / "files.txt"));
}

TEST(ModuleLayoutServerFolder, RefusesUnknownPlatformsAndUnsafeChannels) {
    for (const char* platform : {"android", "ios", "win32", "unknow"})
        EXPECT_NO_THROW(ModuleLayout::ServerFolder("/srv", "demo", platform, "hall")) << platform;
    struct Case {
        const char* channel;
        const char* platform;
        const char* module;
    };
    // No channel: the folder a package without Resources/channel.txt asks for.
    EXPECT_EQ(ModuleLayout::ServerFolder("/srv", "", "android", "hall"), std::filesystem::path("/srv/StreamingAssets/android/hall"));
    for (const Case& c : {Case{"demo", "linux", "hall"}, Case{"demo", "ANDROID", "hall"}, Case{" ", "android", "hall"},
                          Case{"..", "android", "hall"}, Case{"a/b", "android", "hall"}, Case{"a\\b", "android", "hall"},
                          Case{"demo", "android", "../hall"}})
        EXPECT_THROW(ModuleLayout::ServerFolder("/srv", c.channel, c.platform, c.module), std::invalid_argument)
            << c.channel << " " << c.platform << " " << c.module;
}

TEST_F(ModulePacking, RewritingRemovesWhatTheEarlierFilesTxtListedAndThisOneLacks) {
    Pack().WriteTo(Out(), std::vector<std::uint8_t>(64, 1));
    Dir().Write("out/mine.txt", "not listed in files.txt");
    std::string smaller = kDescription;
    const auto at = smaller.find(R"({"name": "ui/screen.abpack")");
    const auto end = smaller.find(R"({"name": "common/art.abpack")");
    smaller.erase(at, end - at);
    Pack(smaller).WriteTo(Out(), std::nullopt);
    EXPECT_FALSE(fs::exists(Out() / "ui/screen.abpack"));
    EXPECT_FALSE(fs::exists(Out() / "files.txt.sig")) << "an unsigned run leaves no old signature";
    EXPECT_TRUE(fs::exists(Out() / "mine.txt")) << "files no files.txt listed stay";
    EXPECT_TRUE(fs::exists(Out() / "common/art.abpack"));
}

TEST(PackProgressLines, OneLineEveryNFiles) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    {
        PackProgress progress(5, 2, out);
        for (int i = 0; i < 5; ++i) progress.Step("f" + std::to_string(i));
        EXPECT_EQ(progress.done(), 5u);
        EXPECT_GE(progress.lines(), 2u);
    }
    std::fclose(out);
    const std::string lines(text, size);
    std::free(text);
    EXPECT_NE(lines.find("read 2 of 5 files (f1)"), std::string::npos) << lines;
    EXPECT_NE(lines.find("read 4 of 5 files (f3)"), std::string::npos) << lines;
}
