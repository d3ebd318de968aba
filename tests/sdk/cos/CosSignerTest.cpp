// The request signature against vectors the openssl command line works out from the published steps.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "engine/testing/TempDir.h"
#include "sdk/cos/CosSigner.h"

using cosxml::CosSigner;

namespace {

// The hexadecimal digest `openssl dgst <args>` prints for `data` (written to a file first, so that
// the shell changes no byte of it).
std::string OpenSsl(const std::string& args, const std::string& data) {
    // With -r, openssl prints the digest, a space and then the file name, so cutting at the first
    // space leaves the hex. If the pipe cannot be opened, the marker text returned matches no
    // digest, so comparisons fail instead of passing by accident.
    engine::testing::TempDir folder;
    const std::string file = folder.str() + "/input";
    // The unnamed stream closes at the end of this statement, so the data is written out before
    // openssl opens the file. Binary mode keeps newlines unchanged.
    std::ofstream(file, std::ios::binary) << data;
    const std::string command = "openssl dgst -r " + args + " '" + file + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    if (!pipe) return "<no openssl>";
    std::array<char, 512> buffer{};
    std::string out;
    while (fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    return out.substr(0, out.find(' '));
}

std::string Sha1(const std::string& data) { return OpenSsl("-sha1", data); }
// The key is placed between single quotes on a shell command line, so it must not contain a single
// quote itself.
std::string HmacSha1(const std::string& key, const std::string& data) { return OpenSsl("-sha1 -hmac '" + key + "'", data); }

TEST(CosSigner, UrlEncodingLeavesOnlyTheUnreservedCharacters) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Encoding works on bytes: the two Chinese characters take three UTF-8 bytes each and become
    // six triplets with capital hex digits. A space becomes %20, not +, and "/" is encoded as
    // well.
    const Case cases[] = {
        {"abcXYZ019-_.~", "abcXYZ019-_.~"},
        {"a b/c", "a%20b%2Fc"},
        {"x=1&y=2", "x%3D1%26y%3D2"},
        {"测试", "%E6%B5%8B%E8%AF%95"},
        {"", ""},
        {"application/octet-stream", "application%2Foctet-stream"},
    };
    for (const auto& c : cases) EXPECT_EQ(CosSigner::UrlEncode(c.text), c.encoded) << c.text;
}

TEST(CosSigner, ListsAreEncodedLowerCasedAndSorted) {
    const auto headers = CosSigner::CanonicalList(
        {{"Host", "voices-1250000000.cos.ap-guangzhou.myqcloud.com"}, {"Content-Type", "image/png"}, {"Content-Length", "13"}});
    // The input order Host, Content-Type, Content-Length does not survive: the lower-cased names
    // are sorted, then joined by ";" on their own and by "&" with their encoded values.
    EXPECT_EQ(headers.names, "content-length;content-type;host");
    EXPECT_EQ(headers.pairs,
              "content-length=13&content-type=image%2Fpng&host=voices-1250000000.cos.ap-guangzhou.myqcloud.com");
    const auto params = CosSigner::CanonicalList({{"prefix", "a b"}, {"Max-Keys", "20"}});
    EXPECT_EQ(params.names, "max-keys;prefix");
    EXPECT_EQ(params.pairs, "max-keys=20&prefix=a%20b");
    EXPECT_EQ(CosSigner::CanonicalList({}).names, "");
}

TEST(CosSigner, EveryStepMatchesTheOpensslComputation) {
    const std::string secretKey = "BQVER16l1b9kFNSQOitCOgVbedMXGSyi";
    const std::string keyTime = "1557989151;1557996351";
    const CosSigner::Items headers = {{"Content-Type", "image/jpeg"},
                                      {"Content-Length", "13"},
                                      {"Content-MD5", "mQ/fVh815F3k6TAUm8m0eg=="},
                                      {"Host", "examplebucket-1250000000.cos.ap-beijing.myqcloud.com"},
                                      {"x-cos-meta-author", "张三"}};
    const CosSigner::Items params = {{"versionId", "2"}};
    const auto h = CosSigner::CanonicalList(headers);
    const auto p = CosSigner::CanonicalList(params);
    // The method is lower-cased but the path goes in as it is, unlike the header values, which
    // arrive percent-encoded from CanonicalList. Parameters come before headers.
    const std::string httpString = CosSigner::HttpString("PUT", "/exampleobject(腾讯云)", p, h);
    EXPECT_EQ(httpString,
              "put\n/exampleobject(腾讯云)\nversionid=2\n"
              "content-length=13&content-md5=mQ%2FfVh815F3k6TAUm8m0eg%3D%3D&content-type=image%2Fjpeg"
              "&host=examplebucket-1250000000.cos.ap-beijing.myqcloud.com&x-cos-meta-author=%E5%BC%A0%E4%B8%89\n");

    const std::string signKey = HmacSha1(secretKey, keyTime);
    // A SHA-1 digest has 40 hex digits; stopping here keeps a missing openssl from causing a row
    // of misleading mismatches below.
    ASSERT_EQ(signKey.size(), 40u) << signKey;
    EXPECT_EQ(CosSigner::HmacSha1Hex(secretKey, keyTime), signKey);
    EXPECT_EQ(CosSigner::Sha1Hex(httpString), Sha1(httpString));
    const std::string stringToSign = "sha1\n" + keyTime + "\n" + Sha1(httpString) + "\n";
    EXPECT_EQ(CosSigner::StringToSign(keyTime, httpString), stringToSign);
    // The sign key enters the second HMAC as its 40 hex characters, not as the 20 raw bytes they
    // stand for.
    const std::string signature = HmacSha1(signKey, stringToSign);
    EXPECT_EQ(CosSigner::Signature(secretKey, keyTime, keyTime, httpString), signature);

    // Authorization takes the raw, unsorted items and does the steps above itself; its name lists
    // repeat the sorted order used in the signed text.
    EXPECT_EQ(CosSigner::Authorization("AKYIRah5evwswVqWfp9EegxTZOmAqdwp6J4c", secretKey, keyTime, keyTime, "PUT",
                                       "/exampleobject(腾讯云)", params, headers),
              "q-sign-algorithm=sha1&q-ak=AKYIRah5evwswVqWfp9EegxTZOmAqdwp6J4c&q-sign-time=" + keyTime +
                  "&q-key-time=" + keyTime +
                  "&q-header-list=content-length;content-md5;content-type;host;x-cos-meta-author"
                  "&q-url-param-list=versionid&q-signature=" + signature);
}

TEST(CosSigner, KeyTimeMakesTheSignKeyAndSignTimeGoesIntoTheStringToSign) {
    // The empty third line is that of a request without parameters.
    const std::string httpString = "get\n/a\n\nhost=b\n";
    // The two ranges differ so that swapping them shows; the test above passes one value for both
    // and could not notice.
    const std::string keyTime = "100;700", signTime = "200;300";
    const std::string expected = HmacSha1(HmacSha1("k", keyTime), "sha1\n" + signTime + "\n" + Sha1(httpString) + "\n");
    EXPECT_EQ(CosSigner::Signature("k", keyTime, signTime, httpString), expected);
    EXPECT_NE(CosSigner::Signature("k", signTime, signTime, httpString), expected);
}

}  // namespace
