#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/FileRead.h"
#include "engine/testing/TempDir.h"

namespace {

struct ReadCase {
    const char* name;
    const char* path;  // relative to the folder; "big.txt" is 10 bytes, "dir" a folder
    std::uint64_t limit;
    const char* reason;  // empty: read whole
};

class FileRead : public ::testing::TestWithParam<ReadCase> {};

}  // namespace

TEST_P(FileRead, ReadsWholeOrSaysWhyNot) {
    engine::testing::TempDir dir;
    dir.Write("big.txt", "0123456789");
    std::filesystem::create_directories(dir.path() / "dir");
    const ReadCase& c = GetParam();
    std::string reason;
    auto text = engine::ReadFileText(dir.path() / c.path, &reason, {c.limit});
    auto bytes = engine::ReadFileBytes(dir.path() / c.path, nullptr, {c.limit});
    if (std::string(c.reason).empty()) {
        ASSERT_TRUE(text && bytes) << reason;
        EXPECT_EQ(*text, "0123456789");
        EXPECT_EQ(bytes->size(), 10u);
    } else {
        EXPECT_FALSE(text);
        EXPECT_FALSE(bytes);
        EXPECT_EQ(reason, c.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FileRead,
                         ::testing::Values(ReadCase{"whole", "big.txt", UINT64_MAX, ""},
                                           ReadCase{"exactly_at_the_limit", "big.txt", 10, ""},
                                           ReadCase{"over_the_limit", "big.txt", 9, "is larger than 9 bytes"},
                                           ReadCase{"missing", "none.txt", UINT64_MAX, "does not exist"},
                                           ReadCase{"folder", "dir", UINT64_MAX, "is a directory, not a file"}),
                         [](const auto& info) { return std::string(info.param.name); });
