#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/TempDir.h"
#include "tests/util/WallClockFixture.h"
#include "util/StringUtility.h"

namespace {

using Parameters = StringUtility::QueryParameters;

// A text of `size` bytes that repeats no short period, so that slicing mistakes change the digest.
std::string PatternBytes(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 2463534242u;
    for (auto& b : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = static_cast<char>(state & 0xFF);
    }
    return bytes;
}

std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
    pclose(pipe);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    return output;
}

std::string HexOf(const std::string& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

TEST(StringUtility, ParseQueryStringTakesPiecesAsTheyAre) {
    const struct {
        const char* url;
        Parameters expected;
    } cases[] = {
        {"https://game.example/join?room=42&from=share", {{"room", "42"}, {"from", "share"}}},
        {"room=42", {{"room", "42"}}},
        {"room=42&from=share", {{"room", "42"}, {"from", "share"}}},
        {"https://x/?a=1&&b=2", {{"a", "1"}, {"b", "2"}}},
        {"https://x/?a=1=2", {{"a", "1"}}},
        {"?a==1", {{"a", "1"}}},
        {"?&&a=1&", {{"a", "1"}}},
        {"x?y?a=1", {{"y?a", "1"}}},  // only the first "?" ends the prefix
        {"?name=%E4%B8%AD+x&sp= v ", {{"name", "%E4%B8%AD+x"}, {"sp", " v "}}},
        {"?k=中文", {{"k", "中文"}}},
        {"?B=1&A=2", {{"B", "1"}, {"A", "2"}}},
        {"", {}},
        {"https://x/?", {}},
        {"https://x/?&&", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtility::ParseQueryString(c.url), c.expected) << c.url;
}

TEST(StringUtility, ParseQueryStringRejectsIncompletePiecesAndRepeatedNames) {
    for (const char* url : {"?a", "?a=", "?=b", "?=", "?a=1&b", "?a=1&a=2", "?a=1&b=2&a=3", "room=42&from",
                            "https://x/?a=1&b=&c=3"}) {
        EXPECT_THROW(StringUtility::ParseQueryString(url), std::invalid_argument) << url;
    }
}

TEST(StringUtility, ParseQueryStringHandlesHugeAndBinaryInput) {
    std::string url = "?";
    for (int i = 0; i < 100000; ++i) url += "k" + std::to_string(i) + "=v&";
    const auto parameters = StringUtility::ParseQueryString(url);
    ASSERT_EQ(parameters.size(), 100000u);
    EXPECT_EQ(parameters.back(), (std::pair<std::string, std::string>{"k99999", "v"}));
    EXPECT_EQ(StringUtility::ParseQueryString(std::string("?\xff\xfe=\x01\x00", 6)),
              (Parameters{{"\xff\xfe", std::string("\x01\x00", 2)}}));
}

TEST(StringUtility, Md5OfTexts) {
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtility::GetMd5Value(c.text), c.digest) << c.text.substr(0, 20);
}

TEST(StringUtility, Md5OfAByteRange) {
    const std::vector<std::uint8_t> bytes = {'x', 'a', 'b', 'c', 'x'};
    const std::string text = "xabcx";
    EXPECT_EQ(StringUtility::GetMd5Value(bytes, 1, 3), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(StringUtility::GetMd5Value(text, 1, 3), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(StringUtility::GetMd5Value(bytes, 5, 0), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(StringUtility::GetMd5Value(bytes, 0, 5), StringUtility::GetMd5Value(text));
    const struct {
        std::int32_t offset, count;
    } outside[] = {{-1, 1}, {0, -1}, {4, 2}, {6, 0}, {0, 6}, {2147483647, 2147483647}};
    for (const auto& c : outside) {
        EXPECT_THROW(StringUtility::GetMd5Value(bytes, c.offset, c.count), std::out_of_range)
            << c.offset << "+" << c.count;
        EXPECT_THROW(StringUtility::GetMd5Value(text, c.offset, c.count), std::out_of_range)
            << c.offset << "+" << c.count;
    }
}

TEST(StringUtility, FileMd5MatchesTheContentDigest) {
    const engine::testing::TempDir dir;
    // Sizes around the read slice (256 KiB) and well past it.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{256 * 1024 - 1},
          std::size_t{256 * 1024}, std::size_t{256 * 1024 + 1}, std::size_t{3 * 1024 * 1024 + 7}}) {
        const std::string content = PatternBytes(size);
        const auto path = dir.Write("f" + std::to_string(size) + ".bin", content);
        EXPECT_EQ(StringUtility::GetFileMd5(path.string()), StringUtility::GetMd5Value(content)) << size;
    }
    EXPECT_EQ(StringUtility::GetFileMd5(dir.Write("abc.txt", "abc").string()),
              "900150983cd24fb0d6963f7d28e17f72");
}

TEST(StringUtility, FileMd5AgreesWithMd5sum) {
    const engine::testing::TempDir dir;
    const auto path = dir.Write("data.bin", PatternBytes(1024 * 1024 + 3));
    const std::string line = RunCommand("md5sum '" + path.string() + "'");
    EXPECT_EQ(StringUtility::GetFileMd5(path.string()), line.substr(0, 32));
}

TEST(StringUtility, FileMd5ReadsReadOnlyFiles) {
    const engine::testing::TempDir dir;
    const auto path = dir.Write("readonly.txt", "abc");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(StringUtility::GetFileMd5(path.string()), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(StringUtility, FileMd5FailuresNameTheCause) {
    const engine::testing::TempDir dir;
    const struct {
        std::string path;
        const char* cause;
    } cases[] = {
        {(dir.path() / "missing.bin").string(), "No such file or directory"},
        {dir.str(), "Is a directory"},
        {"", "No such file or directory"},
        {std::string("a\0b", 3), "NUL"},
    };
    for (const auto& c : cases) {
        try {
            StringUtility::GetFileMd5(c.path);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("md5file() fail, error:", 0), 0u) << message;
            EXPECT_NE(message.find(c.cause), std::string::npos) << message;
        }
    }
}

class StringUtilitySignTest : public WallClockFixture {};

TEST_F(StringUtilitySignTest, SignHashesSecretNamesValuesSecret) {
    engine::WallClock::SetCulture("en-US");
    using Map = std::map<std::string, ParamValue>;
    const struct {
        Map params;
        std::string joined;
    } cases[] = {
        {{}, "SS"},
        {{{"b", 2}, {"a", 1}}, "Sa1b2S"},
        {{{"s", "txt"},
          {"n", -5},
          {"d", 1.5},
          {"w", 2.0},
          {"t", true},
          {"f", false},
          {"x", nullptr},
          {"o", std::optional<std::string>()},
          {"big", std::int64_t{9007199254740993}},
          {"tenth", 0.1}},
         "Sbig9007199254740993d1.5ffalsen-5ostxtttruetenth0.1w2xS"},
        // The culture's collation, not byte order: punctuation, digits, then letters with lower case first.
        {{{"b", "1"}, {"B", "2"}, {"a", "3"}, {"A", "4"}, {"_x", "5"}, {"1", "6"}, {"ab", "7"}, {"aB", "8"}},
         "S_x516a3A4ab7aB8b1B2S"},
        {{{"k", "中文"}, {"\xff", "bad"}},
         "Sk中文\xff"
         "badS"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtility::GetSign(c.params, "S"), StringUtility::GetMd5Value(c.joined)) << c.joined;
    }
    EXPECT_EQ(StringUtility::GetSign({}, "S"), "d53aeb78abc83a52ab8982f5c82a3d5b");
    EXPECT_EQ(StringUtility::GetSign({{"b", 2}, {"a", 1}}, "S"), "db08fdc3f25263430791acf66d2de0c9");
}

TEST_F(StringUtilitySignTest, SignOrderFollowsTheCulture) {
    const std::map<std::string, ParamValue> params = {{"z", 1}, {"ö", 2}, {"o", 3}};
    const struct {
        const char* culture;
        const char* joined;
    } cases[] = {{"de-DE", "So3ö2z1S"}, {"sv-SE", "So3z1ö2S"}, {"en-US", "So3ö2z1S"}};
    for (const auto& c : cases) {
        engine::WallClock::SetCulture(c.culture);
        EXPECT_EQ(StringUtility::GetSign(params, "S"), StringUtility::GetMd5Value(c.joined)) << c.culture;
    }
}

TEST(StringUtility, IsMatchIgnoresCaseAnywhereInTheText) {
    const struct {
        std::string input;
        std::string pattern;
        bool matches;
    } cases[] = {
        {"Hello", "^hello$", true},
        {"say HELLO there", "hello", true},
        {"abc", "^b", false},
        {"abc", "b", true},
        {"", "^$", true},
        {"", "a", false},
        {"ÄBC", "äbc", true},
        {"x١y", "\\d", true},  // Arabic-Indic digit one
        {"13800138000", "^1[3-9]\\d{9}$", true},
        {"1380013800", "^1[3-9]\\d{9}$", false},
        {"user@Example.COM", "^[a-z0-9._%+-]+@[a-z0-9.-]+\\.[a-z]{2,}$", true},
        {"line1\nline2", "^line2", false},
        {std::string("a\0b", 3), "a\\x00B", true},
        {"\xff\xfe"
         "abc",
         "ABC", true},  // invalid UTF-8 in the text
        {"\xff", "a", false},
        {std::string(1 << 20, 'a') + "Z", "z$", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtility::IsMatch(c.input, c.pattern), c.matches)
            << c.input.substr(0, 20) << " ~ " << c.pattern;
    }
}

TEST(StringUtility, IsMatchRejectsInvalidPatternsWithTheReason) {
    for (const std::string& pattern :
         std::vector<std::string>{"(", "[a-", "a{2,1}", "*a", "\xff", "(?<n>a)(?<n>b)"}) {
        try {
            StringUtility::IsMatch("abc", pattern);
            ADD_FAILURE() << "no error for " << pattern;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("invalid pattern at offset"), std::string::npos)
                << error.what();
        }
    }
}

const std::string KEY16 = "0123456789abcdef";
const std::string KEY24 = "0123456789abcdef01234567";
const std::string KEY32 = "0123456789abcdef0123456789abcdef";

TEST(StringUtility, AesRoundTripsAnyTextUnderEveryKeySize) {
    const std::vector<std::string> texts = {"a",
                                            "hello",
                                            "exactly16bytes!!",
                                            "中文测试，带标点。",
                                            std::string("\0\x01\x02", 3),
                                            "\xff\xfe not UTF-8",
                                            PatternBytes(3 * 1024 * 1024 + 5)};
    for (const auto& key : {KEY16, KEY24, KEY32, std::string("密钥密钥密钥密钥") /* 24 UTF-8 bytes */}) {
        for (const auto& text : texts) {
            const auto encrypted = StringUtility::AesEncrypt(text, key);
            ASSERT_TRUE(encrypted.has_value()) << key.size();
            EXPECT_EQ(encrypted->size() % 4, 0u);
            EXPECT_EQ(encrypted->find_first_of("\r\n"), std::string::npos);
            EXPECT_EQ(StringUtility::AesDecrypt(encrypted, key), text) << key.size() << " " << text.size();
        }
    }
}

TEST(StringUtility, AesEncryptAgreesWithTheOpensslCommand) {
    const engine::testing::TempDir dir;
    const struct {
        std::string key;
        const char* cipher;
    } keys[] = {{KEY16, "-aes-128-ecb"}, {KEY24, "-aes-192-ecb"}, {KEY32, "-aes-256-ecb"}};
    for (const auto& k : keys) {
        for (const std::string& text : std::vector<std::string>{"a", "hello world", "exactly16bytes!!",
                                                                "中文", std::string(1000, 'x')}) {
            const auto path = dir.Write("plain.txt", text);
            const std::string expected =
                RunCommand(std::string("openssl enc ") + k.cipher + " -K " + HexOf(k.key) +
                           " -nosalt -base64 -A -in '" + path.string() + "'");
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(StringUtility::AesEncrypt(text, k.key), expected)
                << k.cipher << " " << text.substr(0, 16);
        }
    }
}

TEST(StringUtility, AesOfAbsentOrEmptyTextIsAbsentAndSilent) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(StringUtility::AesEncrypt(std::nullopt, KEY16), std::nullopt);
    EXPECT_EQ(StringUtility::AesEncrypt("", KEY16), std::nullopt);
    EXPECT_EQ(StringUtility::AesDecrypt(std::nullopt, KEY16), std::nullopt);
    EXPECT_EQ(StringUtility::AesDecrypt("", KEY16), std::nullopt);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(StringUtility, AesFailuresAreReportedOnStandardOutputAndGiveAbsent) {
    const std::string valid = *StringUtility::AesEncrypt("hello", KEY16);
    const std::string fifteenBytes = "AAAAAAAAAAAAAAAAAAAA";  // Base64 of 15 zero bytes
    const struct {
        bool encrypt;
        std::string input;
        std::string key;
        const char* reason;
    } cases[] = {
        {true, "hello", "0123456789", "16, 24 or 32 bytes"},
        {true, "hello", "", "16, 24 or 32 bytes"},
        {true, "hello", KEY32 + "x", "16, 24 or 32 bytes"},
        {false, valid, "0123456789", "16, 24 or 32 bytes"},
        {false, "abc$", KEY16, "not Base64"},
        {false, "abc", KEY16, "not Base64"},
        {false, "ab=c", KEY16, "not Base64"},
        {false, "====", KEY16, "not Base64"},
        {false, fifteenBytes, KEY16, "not a multiple of 16"},
        {false, valid, "fedcba9876543210", "bad padding"},
        {false, "\xff\xfe\xfd\xfc", KEY16, "not Base64"},
        {false, "    ", KEY16, "bad padding"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        const auto result =
            c.encrypt ? StringUtility::AesEncrypt(c.input, c.key) : StringUtility::AesDecrypt(c.input, c.key);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, std::nullopt) << c.input;
        EXPECT_NE(output.find(c.encrypt ? "AesEncrypt failed" : "AesDecrypt failed"), std::string::npos)
            << output;
        EXPECT_NE(output.find(c.reason), std::string::npos) << output;
        EXPECT_EQ(output.find(c.key.empty() ? "\x01" : c.key), std::string::npos)
            << "the key must not be printed";
    }
}

TEST(StringUtility, AesDecryptSkipsWhiteSpaceInBase64) {
    const std::string encrypted = *StringUtility::AesEncrypt("hello world, a longer text", KEY16);
    std::string spaced;
    for (std::size_t i = 0; i < encrypted.size(); ++i) {
        spaced += encrypted[i];
        if (i % 8 == 7) spaced += "\r\n ";
    }
    EXPECT_EQ(StringUtility::AesDecrypt(spaced, KEY16), "hello world, a longer text");
}

}  // namespace
