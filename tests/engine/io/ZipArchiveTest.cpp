#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/ZipArchive.h"
#include "engine/io/ZipWriter.h"
#include "engine/testing/TempDir.h"

using engine::ZipArchive;
using engine::ZipError;
using engine::ZipWriter;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes SampleBinary() {
    Bytes b(300);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7);
    return b;
}

ZipWriter Sample() {
    ZipWriter writer;
    writer.Add("bundle.json", std::string_view(R"({"name": "x"})"));
    writer.Add("Logic/Game.lua", std::string_view("return 1\n"));
    writer.Add("Logic/Deep/Empty.lua", Bytes{});
    writer.Add("data.bin", SampleBinary());
    return writer;
}

// Replaces every occurrence of `from` by `to` (same length) in the archive bytes: names appear in
// the local header and in the central directory, neither of which is checksummed.
Bytes Patch(Bytes bytes, const std::string& from, const std::string& to) {
    for (auto it = bytes.begin(); (it = std::search(it, bytes.end(), from.begin(), from.end())) != bytes.end();)
        it = std::copy(to.begin(), to.end(), it);
    return bytes;
}

}  // namespace

TEST(ZipArchive, RoundTripsEntriesInMemoryAndThroughAFile) {
    const ZipWriter writer = Sample();
    engine::testing::TempDir dir;
    const auto path = dir.path() / "sample.zip";
    writer.Save(path);
    std::vector<ZipArchive> archives;
    archives.push_back(ZipArchive::FromMemory(writer.ToBytes(), ZipArchive::Names::SafeOnly));
    archives.push_back(ZipArchive::FromFile(path.string(), ZipArchive::Names::SafeOnly));
    for (auto& archive : archives) {
        EXPECT_EQ(archive.EntryNames(),
                  (std::vector<std::string>{"bundle.json", "Logic/Game.lua", "Logic/Deep/Empty.lua", "data.bin"}));
        EXPECT_EQ(archive.Read("Logic/Game.lua"), ToBytes("return 1\n"));
        EXPECT_EQ(archive.Read("Logic/Deep/Empty.lua"), Bytes{});
        EXPECT_EQ(archive.Read("data.bin"), SampleBinary());
        EXPECT_TRUE(archive.Contains("bundle.json"));
        EXPECT_FALSE(archive.Contains("logic/game.lua"));  // names are exact
        EXPECT_THROW(archive.Read("missing.lua"), ZipError);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "sample.zip.partial"));
}

TEST(ZipArchive, EqualInputGivesEqualBytes) {
    EXPECT_EQ(Sample().ToBytes(), Sample().ToBytes());
    EXPECT_TRUE(ZipArchive::FromMemory(ZipWriter().ToBytes()).EntryNames().empty());
}

TEST(ZipArchive, SafeEntryNames) {
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"a.lua", true},     {"Logic/Game.lua", true}, {"..a/b..", true}, {"", false},
        {"/etc/passwd", false}, {"../up.lua", false},    {"a/../../b", false}, {"a/..", false},
        {"./a", false},      {"a//b", false},          {"a/", false},     {"a\\..\\b", false},
        {"C:/x", false},     {"C:", false},
    };
    for (auto& c : cases) EXPECT_EQ(ZipArchive::IsSafeEntryName(c.name), c.safe) << c.name;
    ZipWriter writer;
    EXPECT_THROW(writer.Add("../up.lua", std::string_view("x")), std::invalid_argument);
    writer.Add("a.lua", std::string_view("x"));
    EXPECT_THROW(writer.Add("a.lua", std::string_view("y")), std::invalid_argument);
}

TEST(ZipArchive, UnsafeEntryNameIsRefusedOnlyWhenAskedFor) {
    ZipWriter writer;
    writer.Add("aa/evil.lua", std::string_view("os.exit()"));
    writer.Add("ok.lua", std::string_view("return 1"));
    const Bytes bytes = Patch(writer.ToBytes(), "aa/evil", "../evil");

    const auto lenient = ZipArchive::FromMemory(bytes, ZipArchive::Names::Any);
    EXPECT_EQ(lenient.EntryNames(), (std::vector<std::string>{"../evil.lua", "ok.lua"}));
    try {
        ZipArchive::FromMemory(bytes, ZipArchive::Names::SafeOnly, "patched.zip");
        ADD_FAILURE();
    } catch (const ZipError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("patched.zip"), std::string::npos) << what;
        EXPECT_NE(what.find("'../evil.lua'"), std::string::npos) << what;
    }
}

TEST(ZipArchive, CorruptArchivesAreRefusedWithTheirLabel) {
    const Bytes good = Sample().ToBytes();
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"text", ToBytes("this is not a zip archive, only some text")},
        {"first half", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"last half", Bytes(good.begin() + static_cast<long>(good.size() / 2), good.end())},
        {"no end record", Bytes(good.begin(), good.end() - 22)},
    };
    for (auto& c : cases) {
        try {
            ZipArchive::FromMemory(c.bytes, ZipArchive::Names::Any, "broken.zip");
            ADD_FAILURE() << c.what;
        } catch (const ZipError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("broken.zip: ", 0), 0u) << e.what();
        }
    }
    engine::testing::TempDir dir;
    EXPECT_THROW(ZipArchive::FromFile((dir.path() / "absent.zip").string()), ZipError);
}

TEST(ZipArchive, DamagedEntryDataFailsOnRead) {
    ZipWriter writer;
    std::string text;
    for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + " of a compressible script\n";
    writer.Add("big.lua", std::string_view(text));
    Bytes bytes = writer.ToBytes();
    // The data starts after the 30-byte local header, the name and the extra field.
    const std::size_t nameLength = bytes[26] | (bytes[27] << 8), extraLength = bytes[28] | (bytes[29] << 8);
    bytes[30 + nameLength + extraLength + 20] ^= 0x55;
    const auto archive = ZipArchive::FromMemory(bytes);
    EXPECT_THROW(archive.Read("big.lua"), ZipError);
}
