/*
 * Checks opening a bundle archive from memory or from a file, looking up its assets by name, and
 * refusing malformed input. The helpers build archives in memory, from well-formed ones to ones
 * whose index or headers are deliberately wrong. A refused bundle comes back as a null pointer
 * with one logged error, which the fixture collects in errors, so tests check both the result and
 * that list. The scrambling tests cover the XOR step that must be undone before a scrambled
 * archive can be opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Debug.h"
#include "engine/io/XorScramble.h"
#include "engine/io/ZipWriter.h"
#include "engine/testing/TempDir.h"
#include "tests/engine/core/EngineLogErrors.h"

using engine::AssetBundle;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A bundle archive with `index` as bundle.json and the given files.
Bytes MakeBundle(const std::string& index, const std::vector<std::pair<std::string, std::string>>& files) {
    // The index text goes in unchecked, so callers can pass broken JSON and get a valid archive
    // around a bad index.
    engine::ZipWriter writer;
    writer.Add("bundle.json", std::string_view(index));
    for (auto& [name, content] : files) writer.Add(name, std::string_view(content));
    return writer.ToBytes();
}

// The archive with the size that `entry` declares, in its local header and in the central directory,
// set to `size`: a liar about how much its data inflates to.
Bytes WithDeclaredSize(Bytes zip, const std::string& entry, std::uint32_t size) {
    // Zip fields are little-endian, low byte first: the bytes 11 and 0 read as 11, the length of
    // "bundle.json".
    auto u16 = [&](std::size_t at) { return static_cast<std::size_t>(zip[at] | zip[at + 1] << 8); };
    // Writes the low byte first as well: 1000 is 0x3E8 and becomes E8 03 00 00.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    // The length and the bounds are tested before any byte is compared, so a chance "PK" inside
    // compressed data cannot send the comparison past the end.
    auto named = [&](std::size_t at, std::size_t length) {
        return length == entry.size() && at + length <= zip.size() &&
               std::equal(entry.begin(), entry.end(), zip.begin() + static_cast<std::ptrdiff_t>(at));
    };
    int patched = 0;
    // A central directory header has 46 fixed bytes, so this bound keeps every fixed offset used
    // below inside the archive.
    for (std::size_t i = 0; i + 46 <= zip.size(); ++i) {
        if (zip[i] != 'P' || zip[i + 1] != 'K') continue;
        // PK 3 4 starts a local header: the uncompressed size is at offset 22, the name length at
        // 26 and the name itself at 30. The comma keeps the write and the count under the same
        // condition.
        if (zip[i + 2] == 3 && zip[i + 3] == 4 && named(i + 30, u16(i + 26))) put32(i + 22, size), ++patched;
        // PK 1 2 starts a central directory header, where the same three fields sit at offsets 24,
        // 28 and 46.
        if (zip[i + 2] == 1 && zip[i + 3] == 2 && named(i + 46, u16(i + 28))) put32(i + 24, size), ++patched;
    }
    // One hit in each place. Fewer would leave an honest size behind, and the case built on this
    // archive would no longer test a false one.
    EXPECT_EQ(patched, 2);
    return zip;
}

// An index listing `count` text assets, all of them the file "x.lua".
std::string ManyAssets(std::size_t count) {
    // The names are in mixed case and numbered from 0, which lets the cap test check lower-casing
    // and order as well as the count.
    std::string index = R"({"name": "many", "assets": [)";
    for (std::size_t i = 0; i < count; ++i)
        index += (i ? ", " : "") + std::string(R"({"name": "Logic/Module)") + std::to_string(i) +
                 R"(.lua", "type": "text", "file": "x.lua"})";
    return index + "]}";
}

const char* kLuaIndex = R"({"name": "lua", "dependencies": ["common.abpack"], "assets": [
    {"name": "Logic/Game.lua", "type": "text", "file": "Logic/Game.lua"},
    {"name": "UI/Hall.prefab", "type": "prefab", "file": "UI/Hall.prefab"}]})";
const std::vector<std::pair<std::string, std::string>> kLuaFiles = {
    {"Logic/Game.lua", "Game = {}\nfunction Game.OnInitOK() end\n"}, {"UI/Hall.prefab", R"({"prefab": {"name": "Hall"}})"}};

class AssetBundleTest : public EngineLogErrors {};

}  // namespace

TEST_F(AssetBundleTest, ListsAndLoadsTextAssetsByCaseInsensitiveName) {
    auto bundle = AssetBundle::LoadFromMemory(MakeBundle(kLuaIndex, kLuaFiles), "lua.abpack");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "lua");
    // Names are listed in lower case, whatever their spelling in the index.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"logic/game.lua", "ui/hall.prefab"}));
    EXPECT_EQ(bundle->dependencies(), (std::vector<std::string>{"common.abpack"}));
    for (const char* name : {"Logic/Game.lua", "logic/game.lua", "LOGIC/GAME.LUA"}) {
        auto text = bundle->LoadTextAsset(name);
        ASSERT_TRUE(text) << name;
        EXPECT_EQ(*text, ToBytes(kLuaFiles[0].second));
    }
    // LoadTextAsset goes by the declared type and refuses a prefab, while LoadAssetBytes on the
    // next line returns the same entry's raw bytes.
    EXPECT_FALSE(bundle->LoadTextAsset("UI/Hall.prefab"));  // not a text asset
    EXPECT_EQ(bundle->LoadAssetBytes("ui/hall.prefab"), ToBytes(kLuaFiles[1].second));
    EXPECT_EQ(bundle->FindAsset("UI/HALL.prefab")->type, "prefab");
    EXPECT_FALSE(bundle->LoadTextAsset("Logic/Other.lua"));
    // This would reach a real asset if ".." were resolved; names are matched without resolving it.
    EXPECT_FALSE(bundle->LoadTextAsset("Logic/../Logic/Game.lua"));
    // A missing name or a wrong type is an ordinary null result and logs nothing, unlike a load
    // from an unloaded bundle.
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
    // XOR with the same key twice gives back the original, since (b ^ k) ^ k is b, so one function
    // both scrambles and descrambles.
    engine::XorScramble(bytes, key);
    EXPECT_EQ(bytes, plain);
    EXPECT_TRUE(AssetBundle::LoadFromMemory(bytes));
}

TEST(XorScramble, XorsEachByteWithTheKeyByteAtItsIndexModuloTheKeyLength) {
    // XOR with zero yields the key byte itself, so the zeros expose which key byte was used where.
    // With a key of 12 letters, indexes 12 and 24 wrap to 'a', and 25 wraps to 'b' because 25 % 12
    // is 1.
    Bytes data(26, 0);
    // The one nonzero byte shows that data is combined with the key and not overwritten by it.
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
    // Kept apart because the duplicate case joins it with an entry whose name differs only in
    // case, which must count as the same name.
    const std::string game = R"({"name": "Logic/Game.lua", "type": "text", "file": "Logic/Game.lua"})";
    const std::vector<std::pair<std::string, std::string>> files = {{"Logic/Game.lua", "x"}};
    // Several reasons hold exact numbers that follow from the input. The minimal index is 29
    // characters, so padding it with 4194304 spaces gives 4194333. In the overflow case, 1e400
    // begins at column 42. One asset above the cap of 32768 gives 32769. The index with the false
    // size really holds 100029 bytes but declares 1000. Changing an index text or a cap means
    // working these out again.
    const struct {
        const char* what;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"not a zip", ToBytes("PK but not really an archive at all"), "not a"},
        {"no index", [] {
             // Written out by hand because MakeBundle always adds a bundle.json, the one entry
             // this case must lack.
             engine::ZipWriter w;
             w.Add("Logic/Game.lua", std::string_view("x"));
             return w.ToBytes();
         }(), "no bundle.json"},
        {"index not json", MakeBundle("{name: lua}", files), "not valid JSON at 1:3: syntax error"},
        {"number out of range",
         MakeBundle(R"({"name": "lua", "assets": [], "version": 1e400})", files),
         "not valid JSON at 1:42: number overflow parsing '1e400'"},
        // Copying an entry nested this deep overflowed the stack; it is refused before anything walks it.
        {"deeply nested entry",
         MakeBundle(R"({"name": "lua", "assets": [{"name": "a.lua", "type": "text", "file": "Logic/Game.lua", "x": )" +
                        std::string(100000, '[') + std::string(100000, ']') + "}]}",
                    files),
         "nested deeper than 512 levels"},
        {"index over the size cap",
         MakeBundle(R"({"name": "lua", "assets": []})" + std::string(AssetBundle::kMaxIndexSize, ' '), files),
         "too large (4194333 bytes, at most 4194304)"},
        // The data inflates to more than the header says: reading stops at the declared size.
        {"index lying about its size",
         WithDeclaredSize(MakeBundle(R"({"name": "lua", "assets": []})" + std::string(100000, ' '), files),
                          "bundle.json", 1000),
         "holds more data than its declared size"},
        {"too many assets", MakeBundle(ManyAssets(AssetBundle::kMaxAssets + 1), {{"x.lua", "x"}}),
         "lists 32769 assets, more than the 32768 a bundle may hold"},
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
        // Cleared for every case, so the count below covers this bundle alone: each refusal must
        // log exactly one error.
        errors.clear();
        EXPECT_FALSE(AssetBundle::LoadFromMemory(c.bytes, "bad.abpack")) << c.what;
        ASSERT_EQ(errors.size(), 1u) << c.what;
        // The label passed to LoadFromMemory has to appear in the message, so that a log reader
        // can tell which bundle failed.
        EXPECT_NE(errors[0].find("bad.abpack"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << c.what << ": " << errors[0];
    }
}

// A bundle at the limits opens, and every name is found: the caps leave room for a real bundle.
TEST_F(AssetBundleTest, ABundleAtTheAssetCapLoadsAndFindsEveryAsset) {
    const std::string index = ManyAssets(AssetBundle::kMaxAssets);
    // Makes sure the index stays below the size cap, so this test exercises the asset cap alone.
    ASSERT_LT(index.size(), AssetBundle::kMaxIndexSize);
    auto bundle = AssetBundle::LoadFromMemory(MakeBundle(index, {{"x.lua", "x"}}), "many.abpack");
    ASSERT_TRUE(bundle) << (errors.empty() ? "" : errors[0]);
    ASSERT_EQ(bundle->GetAllAssetNames().size(), AssetBundle::kMaxAssets);
    for (std::size_t i = 0; i < AssetBundle::kMaxAssets; ++i) {
        const std::string name = "logic/module" + std::to_string(i) + ".lua";
        ASSERT_EQ(bundle->GetAllAssetNames()[i], name);
        // The lookup uses a third spelling, neither that of the index nor the stored one, and must
        // still give back the lower-case name.
        const engine::AssetInfo* asset = bundle->FindAsset("LOGIC/Module" + std::to_string(i) + ".lua");
        ASSERT_TRUE(asset) << name;
        ASSERT_EQ(asset->name, name);
    }
    // Numbering starts at 0, so 32767 is the last asset and 32768 the first name that must be
    // absent.
    EXPECT_FALSE(bundle->Contains("logic/module32768.lua"));
    EXPECT_TRUE(errors.empty());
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
    // The only error comes from the absent file; the successful load before it logged nothing.
    EXPECT_EQ(errors.size(), 1u);
}
