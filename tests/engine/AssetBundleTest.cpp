#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/XorScramble.h"
#include "engine/ZipWriter.h"
#include "engine/testing/TempDir.h"

using engine::AssetBundle;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A bundle archive with `index` as bundle.json and the given files.
Bytes MakeBundle(const std::string& index, const std::vector<std::pair<std::string, std::string>>& files) {
    engine::ZipWriter writer;
    writer.Add("bundle.json", std::string_view(index));
    for (auto& [name, content] : files) writer.Add(name, std::string_view(content));
    return writer.ToBytes();
}

const char* kLuaIndex = R"({"name": "lua", "dependencies": ["common.abpack"], "assets": [
    {"name": "Logic/Game.lua", "type": "text", "file": "Logic/Game.lua"},
    {"name": "UI/Hall.prefab", "type": "prefab", "file": "UI/Hall.prefab"}]})";
const std::vector<std::pair<std::string, std::string>> kLuaFiles = {
    {"Logic/Game.lua", "Game = {}\nfunction Game.OnInitOK() end\n"}, {"UI/Hall.prefab", R"({"prefab": {"name": "Hall"}})"}};

// Collects the engine log's error entries and keeps them off the terminal.
class AssetBundleTest : public ::testing::Test {
protected:
    AssetBundleTest() : _echo(engine::Debug::Echo()) { engine::Debug::SetEcho(false); }
    ~AssetBundleTest() override { engine::Debug::SetEcho(_echo); }

    std::vector<std::string> errors;
    engine::ScopedLogListener listener{[this](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Error) errors.push_back(e.condition);
    }};

private:
    bool _echo;
};

}  // namespace

TEST_F(AssetBundleTest, ListsAndLoadsTextAssetsByCaseInsensitiveName) {
    auto bundle = AssetBundle::LoadFromMemory(MakeBundle(kLuaIndex, kLuaFiles), "lua.abpack");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "lua");
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"logic/game.lua", "ui/hall.prefab"}));
    EXPECT_EQ(bundle->dependencies(), (std::vector<std::string>{"common.abpack"}));
    for (const char* name : {"Logic/Game.lua", "logic/game.lua", "LOGIC/GAME.LUA"}) {
        auto text = bundle->LoadTextAsset(name);
        ASSERT_TRUE(text) << name;
        EXPECT_EQ(*text, ToBytes(kLuaFiles[0].second));
    }
    EXPECT_FALSE(bundle->LoadTextAsset("UI/Hall.prefab"));  // not a text asset
    EXPECT_EQ(bundle->LoadAssetBytes("ui/hall.prefab"), ToBytes(kLuaFiles[1].second));
    EXPECT_EQ(bundle->FindAsset("UI/HALL.prefab")->type, "prefab");
    EXPECT_FALSE(bundle->LoadTextAsset("Logic/Other.lua"));
    EXPECT_FALSE(bundle->LoadTextAsset("Logic/../Logic/Game.lua"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(AssetBundleTest, UnloadedBundleLoadsNothingAndSaysSo) {
    auto bundle = AssetBundle::LoadFromMemory(MakeBundle(kLuaIndex, kLuaFiles), "lua.abpack");
    ASSERT_TRUE(bundle);
    bundle->Unload(false);
    EXPECT_TRUE(bundle->isUnloaded());
    EXPECT_FALSE(bundle->LoadTextAsset("Logic/Game.lua"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("unloaded"), std::string::npos) << errors[0];
}

TEST_F(AssetBundleTest, ScrambledBundleLoadsOnlyAfterDescrambling) {
    Bytes bytes = MakeBundle(kLuaIndex, kLuaFiles);
    const Bytes plain = bytes;
    const std::string key = "TcBundleK3y!";
    engine::XorScramble(bytes, key);
    EXPECT_NE(bytes, plain);
    EXPECT_FALSE(AssetBundle::LoadFromMemory(bytes, "scrambled"));
    EXPECT_EQ(errors.size(), 1u);
    engine::XorScramble(bytes, key);
    EXPECT_EQ(bytes, plain);
    EXPECT_TRUE(AssetBundle::LoadFromMemory(bytes));
}

TEST(XorScramble, XorsEachByteWithTheKeyByteAtItsIndexModuloTheKeyLength) {
    Bytes data(26, 0);
    data[25] = 0xFF;
    engine::XorScramble(data, "abcdefghijkl");
    EXPECT_EQ(data[0], 'a');
    EXPECT_EQ(data[11], 'l');
    EXPECT_EQ(data[12], 'a');
    EXPECT_EQ(data[24], 'a');
    EXPECT_EQ(data[25], static_cast<std::uint8_t>('b' ^ 0xFF));
    Bytes empty;
    engine::XorScramble(empty, "abcdefghijkl");
    EXPECT_TRUE(empty.empty());
    EXPECT_THROW(engine::XorScramble(data, ""), std::invalid_argument);
}

TEST_F(AssetBundleTest, BadBundlesAreRefusedWithAnEngineLogError) {
    const std::string game = R"({"name": "Logic/Game.lua", "type": "text", "file": "Logic/Game.lua"})";
    const std::vector<std::pair<std::string, std::string>> files = {{"Logic/Game.lua", "x"}};
    const struct {
        const char* what;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"not a zip", ToBytes("PK but not really an archive at all"), "not a"},
        {"no index", [] {
             engine::ZipWriter w;
             w.Add("Logic/Game.lua", std::string_view("x"));
             return w.ToBytes();
         }(), "no bundle.json"},
        {"index not json", MakeBundle("{name: lua}", files), "not valid JSON"},
        {"index not object", MakeBundle("[]", files), "not a JSON object"},
        {"no name", MakeBundle(R"({"assets": []})", files), "\"name\""},
        {"no assets", MakeBundle(R"({"name": "lua"})", files), "\"assets\""},
        {"name leaves folder",
         MakeBundle(R"({"name": "lua", "assets": [{"name": "../Game.lua", "type": "text", "file": "Logic/Game.lua"}]})",
                    files),
         "leaves its folder"},
        {"absolute name",
         MakeBundle(R"({"name": "lua", "assets": [{"name": "/Game.lua", "type": "text", "file": "Logic/Game.lua"}]})",
                    files),
         "leaves its folder"},
        {"missing file",
         MakeBundle(R"({"name": "lua", "assets": [{"name": "a.lua", "type": "text", "file": "a.lua"}]})", files),
         "not in the archive"},
        {"file leaves folder",
         MakeBundle(R"({"name": "lua", "assets": [{"name": "a.lua", "type": "text", "file": "../a.lua"}]})", files),
         "not in the archive"},
        {"unknown type",
         MakeBundle(R"({"name": "lua", "assets": [{"name": "a.lua", "type": "movie", "file": "Logic/Game.lua"}]})",
                    files),
         "unknown type 'movie'"},
        {"same name twice", MakeBundle(R"({"name": "lua", "assets": [)" + game + R"(, {"name": "LOGIC/game.lua",
             "type": "text", "file": "Logic/Game.lua"}]})", files),
         "appears twice"},
        {"dependencies not texts", MakeBundle(R"({"name": "lua", "assets": [], "dependencies": [1]})", files),
         "not text"},
    };
    for (auto& c : cases) {
        errors.clear();
        EXPECT_FALSE(AssetBundle::LoadFromMemory(c.bytes, "bad.abpack")) << c.what;
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find("bad.abpack"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << c.what << ": " << errors[0];
    }
}

TEST_F(AssetBundleTest, LoadsFromAFile) {
    engine::testing::TempDir dir;
    engine::ZipWriter writer;
    writer.Add("bundle.json", std::string_view(R"({"name": "runelib", "assets": [
        {"name": "rune/util.lua", "type": "text", "file": "rune/util.lua"}]})"));
    writer.Add("rune/util.lua", std::string_view("return {}"));
    writer.Save(dir.path() / "runelib.abpack");
    auto bundle = AssetBundle::LoadFromFile((dir.path() / "runelib.abpack").string());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->LoadTextAsset("rune/util.lua"), ToBytes("return {}"));
    EXPECT_FALSE(AssetBundle::LoadFromFile((dir.path() / "absent.abpack").string()));
    EXPECT_EQ(errors.size(), 1u);
}
