// FileUtility.UploadFile in a running host against the development object store over HTTPS on
// 127.0.0.1: the script's function hears the outcome on the main thread, whatever it was.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "media/CloudUploads.h"
#include "media/FileUtility.h"
#include "sdk/cos/CosClientException.h"
#include "sdk/cos/CosServerException.h"
#include "tests/app/HostFixture.h"
#include "tools/devserver/ObjectStore.h"

using thistle::testing::HostFixture;
using Strings = std::vector<std::string>;

namespace {

constexpr const char* kSecretId = "AKIDhall00000000000000000000000000";
constexpr const char* kSecretKey = "hallsecret0123456789abcdefghijklm";

const char* kUploadingGame = R"(
heard = {}
Game = { OnInitOK = function() end, OnDestroy = function() end,
         OnLogException = function() end, OnUnhandledException = function() end }
Probe = {
    Upload = function(localPath, remotePath, secretKey, bucket)
        FileUtility.UploadFile(localPath, remotePath, "1250000000", "AKIDhall00000000000000000000000000", secretKey,
            "ap-guangzhou", bucket, function(ok, l, r) heard[#heard + 1] = tostring(ok) .. "|" .. l .. "|" .. r end)
    end,
    UploadWithoutFunction = function(localPath, remotePath)
        FileUtility.UploadFile(localPath, remotePath, "1250000000", "AKIDhall00000000000000000000000000",
            "hallsecret0123456789abcdefghijklm", "ap-guangzhou", "voices", nil)
    end,
    Heard = function() return heard end,
}
)";

class UploadFileTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj '/CN=*.cos.dev.localhost'"
            " -addext 'subjectAltName=DNS:*.cos.dev.localhost' -keyout '" + keys.str() + "/key.pem' -out '" + keys.str() +
            "/cert.pem' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        devserver::ObjectStoreOptions options;
        options.root = objects.path();
        options.certFile = keys.str() + "/cert.pem";
        options.keyFile = keys.str() + "/key.pem";
        options.keys = {{kSecretId, kSecretKey}};
        options.buckets = {"voices-1250000000"};
        store = std::make_unique<devserver::ObjectStore>(options);
        runSettings.Change([&](Thistlecombe::RunSettings& s) {
            s.objectStoreEndpoint = "cos.dev.localhost";
            s.objectStoreAddress = store->Address();
            s.objectStoreCaFile = keys.str() + "/cert.pem";
        });
        serveHall = false;
        WriteScript("Logic/Game.lua", kUploadingGame);
        StartHost();
        RunStartup();
    }

    void TearDown() override {
        // The store's connections close before the world's folders go.
        if (store) store->Stop();
        HostFixture::TearDown();
    }

    std::string LocalFile(const std::string& name, const std::string& content) {
        const std::string path = local.str() + "/" + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    Strings Heard() {
        Strings out;
        auto result = Lua().CallFunction("Probe.Heard");
        if (result && !result->empty())
            for (const auto& v : (*result)[0].AsArray()) out.push_back(v.AsString());
        return out;
    }
    void Upload(const std::string& localPath, const std::string& remote, const std::string& secretKey = kSecretKey,
                const std::string& bucket = "voices") {
        Lua().CallFunction("Probe.Upload", {lua::Value(localPath), lua::Value(remote), lua::Value(secretKey), lua::Value(bucket)});
    }
    CloudUploads& Uploads() { return world->engine().System<CloudUploads>(); }

    engine::testing::TempDir keys, objects, local;
    std::unique_ptr<devserver::ObjectStore> store;
};

TEST_F(UploadFileTest, StoredUploadTellsTheScriptAndReleasesItsClient) {
    const std::string file = LocalFile("voice.amr", std::string(40 * 1024, 'v'));
    Upload(file, "voices/2024/voice.amr");
    EXPECT_EQ(Heard(), Strings{});  // never at once: the put runs on the client's thread
    EXPECT_EQ(Uploads().Running(), 1u);
    ASSERT_TRUE(RunUntilReal([&] { return !Heard().empty(); }));
    EXPECT_EQ(Heard(), Strings{"true|" + file + "|voices/2024/voice.amr"});
    EXPECT_EQ(store->Object("voices-1250000000", "voices/2024/voice.amr"), std::string(40 * 1024, 'v'));
    EXPECT_EQ(Uploads().Running(), 0u);
}

TEST_F(UploadFileTest, RefusedOrImpossibleUploadsTellTheScriptFalse) {
    struct Case {
        const char* what;
        std::string localPath;
        std::string secretKey;
        std::string bucket;
    };
    const std::string file = LocalFile("a.png", "png");
    const Case cases[] = {
        {"rejected credentials", file, "wrong-secret", "voices"},
        {"no such bucket", file, kSecretKey, "photos"},
        {"missing local file", local.str() + "/missing.png", kSecretKey, "voices"},
        {"bad bucket name", file, kSecretKey, "No_Such Bucket"},
    };
    for (const auto& c : cases) {
        const std::size_t before = Heard().size();
        Upload(c.localPath, "shots/a.png", c.secretKey, c.bucket);
        ASSERT_TRUE(RunUntilReal([&] { return Heard().size() > before; })) << c.what;
        EXPECT_EQ(Heard().back(), "false|" + c.localPath + "|shots/a.png") << c.what;
        EXPECT_EQ(Uploads().Running(), 0u) << c.what;
    }
    EXPECT_EQ(store->StoredCount(), 0u);
}

TEST_F(UploadFileTest, CompletionRunsOnTheMainThreadAlsoWithoutAScriptFunction) {
    std::thread::id heardOn;
    FileUtility::UploadFile(LocalFile("b.txt", "b"), "b.txt", "1250000000", kSecretId, kSecretKey, "ap-guangzhou",
                            "voices", [&](bool ok, const std::string&, const std::string&) {
                                EXPECT_TRUE(ok);
                                heardOn = std::this_thread::get_id();
                            });
    Lua().CallFunction("Probe.UploadWithoutFunction", {lua::Value(LocalFile("c.txt", "c")), lua::Value("c.txt")});
    ASSERT_TRUE(RunUntilReal([&] { return Uploads().Running() == 0; }));
    EXPECT_EQ(heardOn, std::this_thread::get_id());
    EXPECT_EQ(store->StoredCount(), 2u);
}

TEST_F(UploadFileTest, EngineGoingWhileAnUploadRunsEndsItQuietly) {
    const std::string file = LocalFile("big.bin", std::string(8 << 20, 'x'));
    Upload(file, "big.bin");
    world->RunFrame();
    world->Shutdown();  // the upload's client goes with the engine: its put is cancelled, its thread joined
    SUCCEED();
}

TEST(UploadErrorLines, EachKindHasItsPrefix) {
    const auto client = std::make_exception_ptr(
        cosxml::CosClientException(cosxml::CosClientException::Code::LocalFile, "no local file /x.png"));
    const auto server = std::make_exception_ptr(
        cosxml::CosServerException(403, "SignatureDoesNotMatch", "The calculated signature does not match.", "b.cos/x", "id-1"));
    const auto other = std::make_exception_ptr(std::runtime_error("disk full"));
    EXPECT_EQ(FileUtility::UploadErrorLine(client), "CosClientException: CosClientException(LocalFile): no local file /x.png");
    EXPECT_EQ(FileUtility::UploadErrorLine(server),
              "CosServerException: {StatusCode:403, ErrorCode:SignatureDoesNotMatch, ErrorMessage:The calculated "
              "signature does not match., Resource:b.cos/x, RequestId:id-1}");
    EXPECT_EQ(FileUtility::UploadErrorLine(other), "Exception: disk full");
}

}  // namespace
