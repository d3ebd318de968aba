#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/FileRead.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/World.h"
#include "media/FileUtility.h"

namespace fs = std::filesystem;
using engine::testing::TempDir;

namespace {

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

// Collects the engine's error log while it lives.
struct ErrorLog {
    std::vector<std::string> lines;
    engine::ScopedLogListener listener{[this](const engine::LogEntry& entry) {
        if (entry.type == engine::LogType::Error) lines.push_back(entry.condition);
    }};
};

}  // namespace

TEST(FileUtility, TextResourcesAreReadByNameAndAnAbsentOneIsNone) {
    engine::testing::World world;
    const fs::path folder = engine::Application::resourcesPath();
    fs::create_directories(folder / "config");
    std::ofstream(folder / "channel.txt") << "official";
    std::ofstream(folder / "config" / "servers.json") << "{}";

    EXPECT_EQ(FileUtility::LoadTextFromResources("channel"), "official");
    EXPECT_EQ(FileUtility::LoadTextFromResources("config/servers"), "{}");
    EXPECT_EQ(FileUtility::LoadTextFromResources("absent"), std::nullopt);
    EXPECT_EQ(FileUtility::LoadTextFromResources("../channel"), std::nullopt);
}

TEST(FileUtility, WrittenTextIsUtf8WithoutByteOrderMarkAndReplacesTheFile) {
    TempDir dir;
    const auto path = (dir.path() / "new" / "folder" / "notes.txt").string();
    ASSERT_TRUE(FileUtility::WriteStreamingAssetTxt(path, "old text that is longer"));
    ASSERT_TRUE(FileUtility::WriteStreamingAssetTxt(path, "牌局"));
    EXPECT_EQ(engine::ReadFileText(path), "牌局");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"new", "new/folder", "new/folder/notes.txt"}));
}

TEST(FileUtility, TextThatCannotBeWrittenIsFalseWithThePathInTheErrorLog) {
    TempDir dir;
    fs::create_directories(dir.path() / "taken");
    ErrorLog log;
    const auto path = (dir.path() / "taken").string();
    EXPECT_FALSE(FileUtility::WriteStreamingAssetTxt(path, "x"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines[0].starts_with("path : " + path + "  error : ")) << log.lines[0];
    EXPECT_TRUE(fs::is_directory(path));
}

TEST(FileUtility, BytesRoundTripThroughAFileWithNulsAndHighBytes) {
    TempDir dir;
    const std::string bytes("\0\x01\xff\x80 end", 8);
    const auto path = (dir.path() / "sub" / "data.bin").string();
    ASSERT_TRUE(FileUtility::WriteToFile(lua::ByteString(bytes), path));
    EXPECT_EQ(FileUtility::ReadFromFile(path).bytes(), bytes);
    ASSERT_TRUE(FileUtility::WriteToFile(lua::ByteString(std::string("b")), path));
    EXPECT_EQ(FileUtility::ReadFromFile(path).bytes(), "b");
}

// Every failure is the operation's failure result, never an exception, and a write that fails leaves
// what was there before.
TEST(FileUtility, BadPathsGiveTheFailureResult) {
    TempDir dir;
    const auto file = dir.Write("file.txt", "kept").string();
    const auto folder = (dir.path() / "folder").string();
    fs::create_directories(folder);
    const std::string withNul = (dir.path() / "a").string() + std::string(1, '\0') + "b";
    struct Case {
        const char* what;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"an existing folder", folder},
        {"below a file", file + "/inner"},
        {"with a NUL", withNul},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(FileUtility::WriteToFile(lua::ByteString(std::string("x")), c.path));
        EXPECT_FALSE(FileUtility::WriteStreamingAssetTxt(c.path, "x"));
        EXPECT_EQ(FileUtility::ReadFromFile(c.path).size(), 0u);
    }
    EXPECT_FALSE(FileUtility::CreateDirectory(file));
    EXPECT_FALSE(FileUtility::CreateDirectory(file + "/inner"));
    EXPECT_FALSE(FileUtility::CreateDirectory(withNul));
    EXPECT_FALSE(FileUtility::CreateDirectory(""));
    EXPECT_EQ(engine::ReadFileText(file), "kept");
    EXPECT_FALSE(fs::exists(dir.path() / "a"));
}

TEST(FileUtility, ReadingAMissingFileGivesAnEmptyByteString) {
    TempDir dir;
    EXPECT_EQ(FileUtility::ReadFromFile((dir.path() / "missing.bin").string()), lua::ByteString());
}

TEST(FileUtility, CreateDirectoryMakesMissingParentsAndLeavesAnExistingFolderAlone) {
    TempDir dir;
    const auto deep = dir.path() / "a" / "b" / "c";
    EXPECT_TRUE(FileUtility::CreateDirectory(deep.string()));
    EXPECT_TRUE(fs::is_directory(deep));

    dir.Write("a/b/c/inside.txt", "kept");
    const auto before = fs::last_write_time(deep);
    EXPECT_TRUE(FileUtility::CreateDirectory(deep.string()));
    EXPECT_EQ(fs::last_write_time(deep), before);
    EXPECT_EQ(engine::ReadFileText(deep / "inside.txt"), "kept");
}

TEST(FileUtility, DeleteDirItemsEmptiesTheFolderAndKeepsIt) {
    TempDir dir;
    dir.Write("target/a.txt", "a");
    dir.Write("target/sub/b.txt", "b");
    dir.Write("target/sub/deeper/c.txt", "c");
    dir.Write("outside/kept.txt", "kept");
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "target" / "link");

    EXPECT_TRUE(FileUtility::DeleteDirItems((dir.path() / "target").string()));
    EXPECT_TRUE(fs::is_directory(dir.path() / "target"));
    EXPECT_TRUE(fs::is_empty(dir.path() / "target"));
    // A link to a folder goes as a link: what it points to stays.
    EXPECT_EQ(engine::ReadFileText(dir.path() / "outside" / "kept.txt"), "kept");
}

TEST(FileUtility, DeleteDirItemsTrimsBlanksAndTakesBracesLiterally) {
    struct Case {
        const char* what;
        std::string folder;  // below the temporary folder
        std::string before, after;
    };
    const std::vector<Case> cases = {
        {"blanks around", "plain", "  ", " \t"},
        {"a newline after", "plain", "", "\n"},
        {"braces in the name", "{0} and {1}", "", ""},
        {"braces and blanks", "{}", " ", " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write(c.folder + "/x.txt", "x");
        EXPECT_TRUE(FileUtility::DeleteDirItems(c.before + (dir.path() / c.folder).string() + c.after));
        EXPECT_TRUE(fs::is_directory(dir.path() / c.folder));
        EXPECT_TRUE(fs::is_empty(dir.path() / c.folder));
    }
}

TEST(FileUtility, DeleteDirItemsOnAMissingFolderIsTrueAndCreatesNothing) {
    TempDir dir;
    EXPECT_TRUE(FileUtility::DeleteDirItems((dir.path() / "missing" / "deeper").string()));
    EXPECT_TRUE(FileUtility::DeleteDirItems("   "));
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(FileUtility, DeleteDirItemsOnAFileLeavesTheFile) {
    TempDir dir;
    const auto file = dir.Write("file.txt", "kept");
    EXPECT_TRUE(FileUtility::DeleteDirItems(file.string()));
    EXPECT_EQ(engine::ReadFileText(file), "kept");
}

TEST(FileUtility, StreamingAssetTextIsReadWhileTheCallWaits) {
    engine::testing::World world;
    engine::testing::TempDir dir;
    dir.Write("StreamingAssets/channel.txt", "official");
    const std::string file = (dir.path() / "StreamingAssets/channel.txt").string();
    EXPECT_EQ(FileUtility::LoadStreamingAssetTxt(file), "official");            // a path
    EXPECT_EQ(FileUtility::LoadStreamingAssetTxt("file://" + file), "official");  // a URL
    EXPECT_EQ(FileUtility::LoadStreamingAssetTxt(file + ".missing"), std::nullopt);
    EXPECT_EQ(FileUtility::LoadStreamingAssetTxt("not a url at all://x y"), std::nullopt);
}
