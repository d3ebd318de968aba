// Descriptions and layouts that thistle-pack refuses: unsafe, repeated and reserved names, missing
// files, dependencies on nothing. Every refusal names the fault and leaves nothing on disk.

#include <gtest/gtest.h>

#include "PackFixture.h"

using thistle::testing::PackFixture;
namespace fs = std::filesystem;
using namespace thistle::pack;

namespace {

// A test name from a case's description.
std::string CaseName(const std::string& what) {
    std::string name;
    for (char c : what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

struct BadDescription {
    const char* what;
    std::string json;
    const char* reason;  // part of the error
};

std::string WithBundles(const std::string& bundles) {
    return R"({"module": "hall", "bundles": [)" + bundles + "]}";
}
std::string OneAsset(const std::string& asset) {
    return WithBundles(R"({"name": "a.abpack", "assets": [)" + asset + "]}");
}

const std::vector<BadDescription> kBadDescriptions = {
    {"absolute file", OneAsset(R"({"type": "text", "file": "/etc/passwd"})"), "unsafe path '/etc/passwd'"},
    {"file leaving the folder", OneAsset(R"({"type": "text", "file": "../secret.txt"})"), "unsafe path '../secret.txt'"},
    {"dot segment", OneAsset(R"({"type": "text", "file": "a/./b.txt"})"), "unsafe path"},
    {"backslash", OneAsset(R"({"type": "text", "file": "ui\\a.txt"})"), "unsafe path"},
    {"NUL", OneAsset(R"({"type": "text", "file": "a\u0000b.txt"})"), "unsafe path"},
    {"drive letter", OneAsset(R"({"type": "text", "file": "C:/a.txt"})"), "unsafe path"},
    {"unsafe bundle name", WithBundles(R"({"name": "../a.abpack", "assets": [{"type": "text", "file": "a.txt"}]})"),
     "unsafe path '../a.abpack'"},
    {"absolute bundle name", WithBundles(R"({"name": "/a.abpack", "assets": [{"type": "text", "file": "a.txt"}]})"),
     "unsafe path"},
    {"bundle name without the extension", WithBundles(R"({"name": "a", "assets": [{"type": "text", "file": "a.txt"}]})"),
     "does not end in '.abpack'"},
    {"upper-case bundle name", WithBundles(R"({"name": "UI/A.abpack", "assets": [{"type": "text", "file": "a.txt"}]})"),
     "not in lower case"},
    {"bundle listed twice",
     WithBundles(R"({"name": "a.abpack", "assets": [{"type": "text", "file": "a.txt"}]},
                    {"name": "a.abpack", "assets": [{"type": "text", "file": "b.txt"}]})"),
     "'a.abpack' is listed twice"},
    {"bundle named like a script bundle",
     R"({"module": "hall", "scriptBundles": [{"bundle": "lua.abpack", "folder": "lua"}],
         "bundles": [{"name": "lua.abpack", "assets": [{"type": "text", "file": "a.txt"}]}]})",
     "'lua.abpack' is listed twice"},
    {"asset listed twice", OneAsset(R"({"name": "Logo", "type": "text", "file": "a.txt"},
                                      {"name": "logo", "type": "text", "file": "b.txt"})"),
     "'logo' is listed twice"},
    {"unknown asset type", OneAsset(R"({"type": "movie", "file": "a.mp4"})"), "unknown asset type 'movie'"},
    {"unknown key", OneAsset(R"({"type": "text", "file": "a.txt", "pivott": [0, 0]})"), "unknown key 'pivott'"},
    {"dependency on nothing",
     WithBundles(R"({"name": "a.abpack", "dependencies": ["b.abpack"], "assets": [{"type": "text", "file": "a.txt"}]})"),
     "'b.abpack' is not a bundle of this module"},
    {"dependency on itself",
     WithBundles(R"({"name": "a.abpack", "dependencies": ["a.abpack"], "assets": [{"type": "text", "file": "a.txt"}]})"),
     "depends on itself"},
    {"empty bundle", WithBundles(R"({"name": "a.abpack", "assets": []})"), "has no assets"},
    {"module name with a folder", R"({"module": "games/poker"})", "one lower-case path segment"},
    {"upper-case module name", R"({"module": "Hall"})", "one lower-case path segment"},
    {"script bundle in a folder", R"({"module": "hall", "scriptBundles": [{"bundle": "a/lua.abpack", "folder": "lua"}]})",
     "must lie in the module folder itself"},
    {"script folder leaving the folder", R"({"module": "hall", "scriptBundles": [{"bundle": "lua.abpack", "folder": "../lua"}]})",
     "unsafe path"},
    {"not JSON", "{\"module\": ", "module.json"},
    {"no module", R"({"bundles": []})", "'module' is missing"},
};

}  // namespace

class RefusedDescription : public PackFixture, public ::testing::WithParamInterface<BadDescription> {};

TEST_P(RefusedDescription, IsRefusedWithItsReason) {
    try {
        ModuleDescription::Parse(GetParam().json, "module.json");
        FAIL() << GetParam().what << " was accepted";
    } catch (const DescriptionError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("module.json"), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedDescription, ::testing::ValuesIn(kBadDescriptions), [](const auto& info) { return CaseName(info.param.what); });

class RefusedPack : public PackFixture {};

TEST_F(RefusedPack, MissingFileIsNamedAndNothingIsWritten) {
    fs::remove(Src() / "art/logo.png");
    try {
        Pack().WriteTo(Out(), std::nullopt);
        FAIL() << "a missing file was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("the file 'art/logo.png' is missing"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("bundle 'common/art.abpack'"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(Out()));
}

TEST_F(RefusedPack, MissingScriptFolderIsNamedAndNothingIsWritten) {
    fs::remove_all(Src() / "runelib");
    EXPECT_THROW(Pack().WriteTo(Out(), std::nullopt), std::runtime_error);
    EXPECT_FALSE(fs::exists(Out()));
}

TEST_F(RefusedPack, ScriptsDifferingOnlyInCaseAreRefused) {
    Dir().Write("src/lua/logic/game.lua", "return 1\n");
    try {
        Pack();
        FAIL() << "two scripts that differ only in case were accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("differ only in case"), std::string::npos) << e.what();
    }
}

struct BadContent {
    const char* what;
    const char* file;
    std::string content;
    const char* reason;
};

class RefusedContent : public PackFixture, public ::testing::WithParamInterface<BadContent> {};

TEST_P(RefusedContent, IsRefusedWithItsFileAndNothingIsWritten) {
    Dir().Write(std::string("src/") + GetParam().file, GetParam().content);
    try {
        Pack().WriteTo(Out(), std::nullopt);
        FAIL() << GetParam().what << " was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().file), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(Out()));
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedContent,
                         ::testing::Values(BadContent{"broken prefab", "ui/Screen.json", "{ not json", "parse"},
                                           BadContent{"prefab without its object", "ui/Screen.json", R"({"objects": []})",
                                                      "not a prefab file"},
                                           BadContent{"picture that is no picture", "art/logo.png", "GIF89a", ""},
                                           BadContent{"sound that is no sound", "sound/click.wav", "RIFF....", ""}),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST_F(RefusedPack, SpriteRectOutsideThePictureIsRefused) {
    std::string description = kDescription;
    description.replace(description.find("[0, 0, 4, 2]"), 12, "[0, 0, 8, 2]");
    try {
        Pack(description);
        FAIL() << "a rect outside the picture was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("is not inside the 4 x 4 picture"), std::string::npos) << e.what();
    }
}

struct BadLayoutPath {
    const char* what;
    std::string path;
};

class RefusedLayoutPath : public ::testing::TestWithParam<BadLayoutPath> {};

TEST_P(RefusedLayoutPath, IsRefused) {
    ModuleLayout layout;
    layout.Add("hall", {1});
    layout.Add("ui/a.abpack", {2});
    EXPECT_THROW(layout.Add(GetParam().path, {3}), std::invalid_argument) << GetParam().what;
    EXPECT_EQ(layout.files().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedLayoutPath,
                         ::testing::Values(BadLayoutPath{"duplicate", "ui/a.abpack"}, BadLayoutPath{"absolute", "/a.abpack"},
                                           BadLayoutPath{"parent", "../a.abpack"}, BadLayoutPath{"backslash", "ui\\b.abpack"},
                                           BadLayoutPath{"NUL", std::string("a\0b", 3)},
                                           BadLayoutPath{"field separator", "a|b.abpack"},
                                           BadLayoutPath{"line feed", "a\nb.abpack"},
                                           BadLayoutPath{"files.txt", "files.txt"},
                                           BadLayoutPath{"its signature", "files.txt.sig"},
                                           BadLayoutPath{"below a file", "hall/table.abpack"},
                                           BadLayoutPath{"a folder of a file", "ui"}),
                         [](const auto& info) { return CaseName(info.param.what); });
