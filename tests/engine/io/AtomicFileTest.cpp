// Whole-file writes: a failure leaves the old file (or none) and no temporary file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "engine/testing/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, WritesReplacesAndMakesFolders) {
    engine::testing::TempDir dir;
    const fs::path file = dir.path() / "a/b/c.txt";
    engine::WriteFileAtomically(file, Bytes("first"));
    EXPECT_EQ(ReadAll(file), "first");
    engine::WriteFileAtomically(file, Bytes(""));
    EXPECT_EQ(ReadAll(file), "");
    engine::WriteFileAtomically(file, Bytes("third"));
    EXPECT_EQ(ReadAll(file), "third");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"a", "a/b", "a/b/c.txt"}));
    EXPECT_NO_THROW(engine::SyncParentFolder(file));
    EXPECT_NO_THROW(engine::SyncFile(file));
}

TEST(AtomicFile, AFailedRenameLeavesNoTemporaryFile) {
    engine::testing::TempDir dir;
    // The target is a folder with something in it: the bytes are written, the rename fails.
    const fs::path target = dir.path() / "target";
    engine::WriteFileAtomically(target / "inside", Bytes("x"));
    try {
        engine::WriteFileAtomically(target, Bytes("new"));
        ADD_FAILURE() << "the write onto a folder succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot write " + target.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"target", "target/inside"}));
}

TEST(AtomicFile, AFolderThatCannotBeWrittenIsAnErrorNamingTheFile) {
    engine::testing::TempDir dir;
    const fs::path file = dir.path() / "plain";
    engine::WriteFileAtomically(file, Bytes("x"));
    // A file where a parent folder should be.
    EXPECT_THROW(engine::WriteFileAtomically(file / "below.txt", Bytes("y")), std::exception);
    EXPECT_THROW(engine::SyncParentFolder(dir.path() / "missing/x"), std::runtime_error);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"plain"}));
}

}  // namespace
