// The one reader of files.txt that the check and the extraction share: every line by the same rule.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FileManifest.h"
#include "app/LeftoverFiles.h"

using Thistlecombe::FileManifest;
using Thistlecombe::LeftoverFiles;

namespace {

const std::string kMd5 = "0123456789abcdef0123456789abcdef";
const std::string kUpper = "0123456789ABCDEF0123456789ABCDEF";

struct Read {
    std::string path, md5;
    std::int64_t size;
    bool operator==(const Read&) const = default;
};

std::vector<Read> Entries(const std::string& text) {
    std::vector<Read> out;
    for (const auto& e : FileManifest::Parse(text)) out.push_back({e.path, e.md5, e.size});
    return out;
}

TEST(FileManifest, EveryLineReadsByTheSameRule) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<Read> entries;
    };
    const std::vector<Case> cases = {
        {"plain", "a.txt|" + kMd5 + "|5\nlua/b.txt|" + kMd5 + "|0", {{"a.txt", kMd5, 5}, {"lua/b.txt", kMd5, 0}}},
        {"upper-case digest kept in lower case", "a.txt|" + kUpper + "|5\n", {{"a.txt", kMd5, 5}}},
        {"CRLF with a trailing blank line", "a.txt|" + kMd5 + "|5\r\nb|" + kMd5 + "|6\r\n\r\n",
         {{"a.txt", kMd5, 5}, {"b", kMd5, 6}}},
        {"blank lines anywhere", "\n  \n\ta.txt|" + kMd5 + "|5\n \t \r\n", {{"a.txt", kMd5, 5}}},
        {"blanks around every field", "  a b.txt \t| " + kMd5 + " |  7 ", {{"a b.txt", kMd5, 7}}},
        {"further fields ignored", "a|" + kMd5 + "|1|extra|more", {{"a", kMd5, 1}}},
        {"empty text", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Entries(c.text), c.entries);
    }
}

TEST(FileManifest, ABadLineRefusesTheWholeManifestNamingTheLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"two fields", "ok|" + kMd5 + "|1\r\na|" + kMd5 + "\r\n", "line 2: expected path|md5|size"},
        {"blank path", " \t|" + kMd5 + "|1", "line 1: the path"},
        {"parent segment after trimming", " ../a |" + kMd5 + "|1", "line 1: the path '../a'"},
        {"a carriage return inside a path", "a\rb|" + kMd5 + "|1", "line 1: the path 'a\\x0db'"},
        {"digest of 31 digits", "a|" + kMd5.substr(1) + "|1", "line 1: the digest"},
        {"size with a unit", "a|" + kMd5 + "|1kb", "line 1: the size '1kb'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            FileManifest::Parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const FileManifest::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(FileManifest, TheFirstLineMayGiveTheVersion) {
    struct Case {
        const char* what;
        std::string text;
        std::int64_t version;  // -1: refused
    };
    const std::vector<Case> cases = {
        {"none", "a|" + kMd5 + "|1", 0},
        {"version 7", "#version 7\na|" + kMd5 + "|1", 7},
        {"CRLF and blanks", "  #version  12 \r\na|" + kMd5 + "|1\r\n", 12},
        {"alone", "#version 3", 3},
        {"the largest", "#version " + std::to_string(FileManifest::kMaxVersion), FileManifest::kMaxVersion},
        {"zero", "#version 0\n", -1},
        {"negative", "#version -2\n", -1},
        {"not a number", "#version seven\n", -1},
        {"too large", "#version " + std::to_string(FileManifest::kMaxVersion + 1), -1},
        {"not on the first line", "a|" + kMd5 + "|1\n#version 7\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.version < 0) {
            EXPECT_THROW(FileManifest::Read(c.text), FileManifest::Error);
            continue;
        }
        const auto contents = FileManifest::Read(c.text);
        EXPECT_EQ(contents.version, c.version);
        EXPECT_EQ(contents.entries.size(), c.text.find('|') == std::string::npos ? 0u : 1u);
    }
}

TEST(FileManifest, PlainNamesAreOneSafeSegment) {
    for (const char* good : {"hall", "game1", "a.b", "x_y-z"}) EXPECT_TRUE(FileManifest::IsPlainName(good)) << good;
    for (const char* bad : {"", ".", "..", "a/b", "../x", "/abs", "a\\b", "a/"})
        EXPECT_FALSE(FileManifest::IsPlainName(bad)) << bad;
}

TEST(LeftoverFiles, OnlyTheHostsTemporaryFormsAreLeftovers) {
    for (const char* name : {"a.txt.partial", "a.txt.12.partial", "a.txt.3.unchecked", "a.txt.3.unchecked.7.partial",
                             "files.txt.partial"})
        EXPECT_TRUE(LeftoverFiles::IsLeftover(name)) << name;
    for (const char* name : {"a.txt", "notes.unchecked", "a.x.unchecked", "partial", ".partial", "a.partial.txt",
                             "a.3.unchecked.txt"})
        EXPECT_FALSE(LeftoverFiles::IsLeftover(name)) << name;
}

}  // namespace
