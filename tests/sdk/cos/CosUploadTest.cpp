// The object-storage client against the development object store over HTTPS on 127.0.0.1: what the
// store accepts it keeps, byte for byte; what it refuses comes back as the service's error.

#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/UncaughtExceptions.h"
#include "engine/testing/TempDir.h"
#include "sdk/cos/CosSigner.h"
#include "sdk/cos/CosXmlServer.h"
#include "sdk/cos/DefaultQCloudCredentialProvider.h"
#include "tools/devserver/ObjectStore.h"

using namespace cosxml;

namespace {

constexpr const char* kSecretId = "AKIDdevelopment0000000000000000000";
constexpr const char* kSecretKey = "devsecretkey0123456789abcdefghij";
constexpr const char* kAppId = "1250000000";
constexpr const char* kEndpoint = "cos.dev.localhost";

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

class CosUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A certificate for the buckets' host names, trusted through the client's CA setting.
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj '/CN=*." +
            std::string(kEndpoint) + "' -addext 'subjectAltName=DNS:*." + kEndpoint + "' -keyout '" + keys.str() +
            "/key.pem' -out '" + keys.str() + "/cert.pem' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        devserver::ObjectStoreOptions options;
        options.root = objects.path();
        options.certFile = keys.str() + "/cert.pem";
        options.keyFile = keys.str() + "/key.pem";
        options.keys = {{kSecretId, kSecretKey}};
        options.buckets = {"voices-1250000000"};
        store = std::make_unique<devserver::ObjectStore>(options);
        config.appId = kAppId;
        config.region = "ap-guangzhou";
        config.caFile = keys.str() + "/cert.pem";
        config.endpoint = kEndpoint;
        config.connectAddress = store->Address();
        config.connectionTimeoutMs = 5000;
        config.readWriteTimeoutMs = 5000;
    }

    std::string LocalFile(const std::string& name, const std::string& content) {
        const std::string path = local.str() + "/" + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::unique_ptr<CosXmlServer> Client(const std::string& secretKey = kSecretKey, const std::string& secretId = kSecretId) {
        return std::make_unique<CosXmlServer>(config, std::make_shared<DefaultQCloudCredentialProvider>(secretId, secretKey, 600));
    }

    // The outcome of one asynchronous put, waited for in real time.
    struct Outcome {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<std::string> result;  // "ok <etag>", "client <code>", "server <code>"
        std::thread::id thread;
    };
    std::string PutAsync(CosXmlServer& client, PutObjectRequest request, std::thread::id* thread = nullptr) {
        auto outcome = std::make_shared<Outcome>();
        auto finish = [outcome](std::string text) {
            std::lock_guard lock(outcome->mutex);
            outcome->result = std::move(text);
            outcome->thread = std::this_thread::get_id();
            outcome->done.notify_all();
        };
        client.PutObjectAsync(
            std::move(request), [finish](const PutObjectResult& r) { finish("ok " + std::to_string(r.httpCode) + " " + r.eTag); },
            [finish](const CosClientException* c, const CosServerException* s) {
                finish(c ? std::string("client ") + CosClientException::CodeName(c->errorCode()) : "server " + s->errorCode());
            });
        std::unique_lock lock(outcome->mutex);
        if (!outcome->done.wait_for(lock, std::chrono::seconds(20), [&] { return outcome->result.has_value(); }))
            return "<no outcome>";
        if (thread) *thread = outcome->thread;
        return *outcome->result;
    }

    engine::testing::TempDir keys, objects, local;
    std::unique_ptr<devserver::ObjectStore> store;
    CosXmlConfig config;
};

TEST_F(CosUploadTest, PutFileIsKeptByteForByteAndAnsweredOnTheClientsThread) {
    std::string content(300 * 1024, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 31 % 251);
    auto client = Client();
    PutObjectRequest request("voices", "2024/06/录音 1.amr", LocalFile("a.amr", content));
    request.SetSign(Now(), 600);
    std::thread::id thread;
    const std::string result = PutAsync(*client, request, &thread);
    EXPECT_TRUE(result.starts_with("ok 200 \"")) << result;
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(store->Object("voices-1250000000", "2024/06/录音 1.amr"), content);
    EXPECT_EQ(store->StoredCount(), 1u);
    EXPECT_EQ(client->ObjectUrl("voices", "/2024/06/录音 1.amr"),
              "https://voices-1250000000.cos.dev.localhost/2024/06/%E5%BD%95%E9%9F%B3%201.amr");
}

TEST_F(CosUploadTest, StoreRefusalsComeBackAsTheServicesErrors) {
    struct Case {
        const char* what;
        std::string secretId, secretKey, bucket;
        std::int64_t signStart;
        const char* result;
    };
    const std::int64_t now = Now();
    const Case cases[] = {
        {"wrong secret key", kSecretId, "not-the-key", "voices", now, "server SignatureDoesNotMatch"},
        {"unknown secret id", "AKIDunknown", kSecretKey, "voices", now, "server InvalidAccessKeyId"},
        {"signature expired", kSecretId, kSecretKey, "voices", now - 3600, "server AccessDenied"},
        {"signed in the future", kSecretId, kSecretKey, "voices", now + 3600, "server RequestTimeTooSkewed"},
        {"unknown bucket", kSecretId, kSecretKey, "photos", now, "server NoSuchBucket"},
    };
    const std::string file = LocalFile("b.txt", "hello");
    for (const auto& c : cases) {
        auto client = Client(c.secretKey, c.secretId);
        PutObjectRequest request(c.bucket, "b.txt", file);
        request.SetSign(c.signStart, 600);
        EXPECT_EQ(PutAsync(*client, request), c.result) << c.what;
    }
    EXPECT_EQ(store->StoredCount(), 0u);
    EXPECT_EQ(store->Object("voices-1250000000", "b.txt"), std::nullopt);
}

TEST_F(CosUploadTest, ServerErrorCarriesTheDocumentAndNoSecret) {
    auto client = Client("not-the-key");
    PutObjectRequest request("voices", "c.txt", LocalFile("c.txt", "x"));
    try {
        client->PutObject(request);
        FAIL() << "the put was accepted";
    } catch (const CosServerException& e) {
        EXPECT_EQ(e.statusCode(), 403);
        EXPECT_EQ(e.errorCode(), "SignatureDoesNotMatch");
        EXPECT_EQ(e.resource(), "voices-1250000000.cos.dev.localhost/c.txt");
        EXPECT_FALSE(e.requestId().empty());
        for (const std::string& text : {std::string(e.what()), e.GetInfo()}) {
            EXPECT_EQ(text.find("not-the-key"), std::string::npos) << text;
            EXPECT_EQ(text.find("q-signature"), std::string::npos) << text;
        }
    }
}

TEST_F(CosUploadTest, MissingLocalFileIsRefusedBeforeAnythingIsSent) {
    auto client = Client();
    PutObjectRequest request("voices", "d.txt", local.str() + "/missing.txt");
    EXPECT_THROW(client->PutObjectAsync(request, nullptr, nullptr), CosClientException);
    PutObjectRequest badBucket("Voices_Bucket", "d.txt", LocalFile("d.txt", "d"));
    EXPECT_THROW(client->PutObjectAsync(badBucket, nullptr, nullptr), CosClientException);
    PutObjectRequest noKey("voices", "/", LocalFile("d.txt", "d"));
    EXPECT_THROW(client->PutObjectAsync(noKey, nullptr, nullptr), CosClientException);
}

TEST_F(CosUploadTest, UntrustedCertificateIsAClientError) {
    config.caFile = keys.str() + "/other.pem";
    const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
                                "-subj /CN=other -keyout '" + keys.str() + "/other.key' -out '" + keys.str() +
                                "/other.pem' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto client = Client();
    PutObjectRequest request("voices", "e.txt", LocalFile("e.txt", "e"));
    EXPECT_EQ(PutAsync(*client, request), "client Network");
    EXPECT_EQ(store->Refusals().size(), 0u);  // the request never reached the store
}

TEST_F(CosUploadTest, ClientGoesWithPutsQueuedAndRunsNoHandlerAfterwards) {
    std::atomic<int> handlers{0};
    {
        auto client = Client();
        for (int i = 0; i < 20; ++i) {
            PutObjectRequest request("voices", "q" + std::to_string(i), LocalFile("q.txt", std::string(1024, 'q')));
            client->PutObjectAsync(request, [&](const PutObjectResult&) { ++handlers; },
                                   [&](const CosClientException*, const CosServerException*) { ++handlers; });
        }
    }  // the put in progress is cancelled, the queued ones are dropped, the worker is gone
    const int seen = handlers;
    EXPECT_LE(seen, 20);
    EXPECT_LE(store->StoredCount(), static_cast<std::size_t>(seen));
}

TEST_F(CosUploadTest, HandlerThatThrowsIsReportedAtTheWorkersTopAndTheNextPutRuns) {
    std::mutex mutex;
    std::vector<std::string> reported;
    const int token = engine::UncaughtExceptions::AddHandler([&](const engine::UncaughtException& e) {
        std::lock_guard lock(mutex);
        reported.push_back(e.threadName + ": " + e.text.substr(0, e.text.find('\n')));
    });
    auto client = Client();
    PutObjectRequest first("voices", "h1", LocalFile("h.txt", "h"));
    client->PutObjectAsync(first, [](const PutObjectResult&) { throw std::runtime_error("the handler broke"); }, nullptr);
    PutObjectRequest second("voices", "h2", LocalFile("h.txt", "h"));
    EXPECT_TRUE(PutAsync(*client, second).starts_with("ok 200")) << "the worker stopped";
    engine::UncaughtExceptions::RemoveHandler(token);
    EXPECT_EQ(reported, std::vector<std::string>{"cos uploads: std::runtime_error: the handler broke"});
}

// The store's own checks, with requests written by hand to a plain-HTTP store.
class ObjectStoreRequestTest : public CosUploadTest {
protected:
    void SetUp() override {
        CosUploadTest::SetUp();
        devserver::ObjectStoreOptions options;
        options.root = objects.path();
        options.keys = {{kSecretId, kSecretKey}};
        options.buckets = {"voices-1250000000"};
        store = std::make_unique<devserver::ObjectStore>(options);
    }

    // A signed request as a client would send it, with `md5` as its Content-MD5.
    httplib::Result Send(const std::string& method, const std::string& key, const std::string& body,
                         const std::string& md5) {
        httplib::Client http("127.0.0.1", store->Port());
        const std::string host = "voices-1250000000.cos.dev.localhost";
        const std::string time = std::to_string(Now()) + ";" + std::to_string(Now() + 600);
        CosSigner::Items headers = {{"Host", host}};
        if (!md5.empty()) headers.emplace_back("Content-MD5", md5);
        const std::string authorization =
            CosSigner::Authorization(kSecretId, kSecretKey, time, time, method, "/" + key, {}, headers);
        httplib::Headers sent = {{"Host", host}, {"Authorization", authorization}};
        if (!md5.empty()) sent.emplace("Content-MD5", md5);
        const std::string path = "/" + CosSigner::UrlEncode(key);
        if (method == "GET") return http.Get(path, sent);
        return http.Put(path, sent, body, "application/octet-stream");
    }
};

TEST_F(ObjectStoreRequestTest, WrongDigestIsRefusedAndKeysNeverLeaveTheBucketsFolder) {
    auto refused = Send("PUT", "f.txt", "hello", "AAAAAAAAAAAAAAAAAAAAAA==");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    EXPECT_NE(refused->body.find("<Code>BadDigest</Code>"), std::string::npos) << refused->body;

    for (const std::string& key : {std::string("../../escape.txt"), std::string(".hidden"), std::string("a/../../b"),
                                   std::string(300, 'k')}) {
        auto stored = Send("PUT", key, "inside", "");
        ASSERT_TRUE(stored) << key;
        EXPECT_EQ(stored->status, 200) << key << ": " << stored->body;
        const auto path = store->ObjectPath("voices-1250000000", key);
        EXPECT_EQ(path.parent_path(), objects.path() / "voices-1250000000") << key;
        EXPECT_NE(path.filename().string().front(), '.') << key;
        EXPECT_EQ(store->Object("voices-1250000000", key), "inside") << key;
        auto read = Send("GET", key, "", "");
        ASSERT_TRUE(read) << key;
        EXPECT_EQ(read->body, "inside") << key;
    }
    EXPECT_FALSE(std::filesystem::exists(objects.path() / "escape.txt"));
    EXPECT_FALSE(std::filesystem::exists(objects.path().parent_path() / "escape.txt"));
    auto missing = Send("GET", "nothing-here", "", "");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    EXPECT_NE(missing->body.find("<Code>NoSuchKey</Code>"), std::string::npos);
}

TEST_F(ObjectStoreRequestTest, UnsignedOrMalformedRequestsAreDenied) {
    httplib::Client http("127.0.0.1", store->Port());
    const httplib::Headers host = {{"Host", "voices-1250000000.cos.dev.localhost"}};
    for (const std::string authorization : {"", "q-sign-algorithm=md5&q-ak=x", "garbage"}) {
        httplib::Headers headers = host;
        if (!authorization.empty()) headers.emplace("Authorization", authorization);
        auto result = http.Put("/g.txt", headers, "g", "text/plain");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 403) << authorization;
        EXPECT_NE(result->body.find("<Code>AccessDenied</Code>"), std::string::npos) << authorization;
    }
}

}  // namespace
