/*
 * Runs real transfers against local servers and checks the result, status, body, files and
 * counters that a request reports. A request is made, configured, sent, and then carried forward
 * by running frames, because transfers proceed on a separate thread and their outcomes reach the
 * request in a frame or through Wait. Server faults such as cuts, stalls and slow rates bring
 * about the awkward moments on demand. Files are compared by content and by folder listing, so
 * that a leftover temporary file shows up as well.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/io/FileRead.h"
#include "engine/io/Md5Stream.h"
#include "engine/core/Routine.h"
#include "engine/web/UriFormatError.h"
#include "engine/web/WebRequest.h"
#include "engine/io/ZipWriter.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/World.h"
#include "tests/engine/web/EchoServer.h"
#include "tools/devserver/ResourceServer.h"

using engine::WebRequest;
using engine::testing::World;
using Result = engine::WebRequest::Result;
namespace fs = std::filesystem;

namespace {

constexpr double kPatience = 30;  // real seconds a transfer on 127.0.0.1 may take, even under a sanitizer

// The generator's sequence is fixed by the C++ standard, so the same size and seed give the same
// bytes and a test can rebuild an expected body instead of keeping it.
std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// A file that cannot be opened reads as an empty string, so comparing with an empty body does not
// prove that the file exists; the folder listings do that.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names in `folder` (not recursive), to show that no temporary file is left behind.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception, so "no folder" and "nothing in it" look alike to the callers.
    for (auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted before they are compared with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

devserver::ResourceServerOptions Serving(const fs::path& root) {
    devserver::ResourceServerOptions options;
    options.root = root;
    return options;
}

// Gives each test fresh folders, a server and an engine world. Member order matters: the server is
// built from the path of the served folder, so that folder must be declared first, and members are
// destroyed in reverse order.
class WebRequestTest : public ::testing::Test {
protected:
    WebRequestTest() {
        // The last field is the size of a.bin, which is the length given to RandomBytes for the
        // big body below.
        served.Write("hall/files.txt", "a.bin|0123|300000\n");
        served.Write("hall/a.bin", big);
        served.Write("hall/empty.txt", "");
    }

    std::unique_ptr<WebRequest> Get(const std::string& url) { return WebRequest::Get(world.engine(), url); }

    // Sends the request and runs frames until it is done.
    void SendAndWait(WebRequest& request) {
        request.Send();
        // A fatal assertion leaves only this helper, so after a timeout the calling test goes on
        // with a request that is not done, and its own checks then fail too.
        ASSERT_TRUE(world.RunUntilWithin([&] { return request.IsDone(); }, kPatience)) << request.Url();
    }

    engine::testing::TempDir served;
    engine::testing::TempDir out;
    const std::string big = RandomBytes(300000, 7);
    devserver::ResourceServer server{Serving(served.path())};
    World world;  // goes first, closing its connections, so that the server stops at once
};

TEST_F(WebRequestTest, BodyArrivesWholeInMemory) {
    struct Case {
        std::string path;
        std::string body;
    };
    for (const Case& c : {Case{"/hall/files.txt", "a.bin|0123|300000\n"}, Case{"/hall/a.bin", big}, Case{"/hall/empty.txt", ""}}) {
        // The query is no part of the file's name: each path must still give the file's own body
        // with it attached.
        auto request = Get(server.Url(c.path) + "?v=20231114101320");
        SendAndWait(*request);
        EXPECT_EQ(request->GetResult(), Result::Success) << c.path << ": " << request->Error();
        EXPECT_FALSE(request->IsError());
        EXPECT_EQ(request->Error(), "");
        EXPECT_EQ(request->ResponseCode(), 200);
        EXPECT_EQ(request->Text(), c.body) << c.path;
        EXPECT_EQ(request->DownloadedBytes(), c.body.size());
        // Holds for the empty file too, where 0 of 0 bytes must read as complete.
        EXPECT_FLOAT_EQ(request->progress(), 1.0f);
    }
}

TEST_F(WebRequestTest, BodyStreamedIntoAFileReplacesItOnlyWhenComplete) {
    // Only a.bin exists beforehand, so the loop covers both replacing a file and creating one.
    out.Write("hall/a.bin", "old");
    for (const std::string path : {"/hall/a.bin", "/hall/empty.txt"}) {
        const fs::path file = out.path() / "hall" / fs::path(path).filename();
        auto request = Get(server.Url(path));
        request->SetDownloadFile(file);
        SendAndWait(*request);
        EXPECT_EQ(request->GetResult(), Result::Success) << request->Error();
        EXPECT_TRUE(request->Bytes().empty()) << "a streamed body is not kept in memory";
        // The leading slash is cut off because appending an absolute path with "/" would drop the
        // served folder from the result.
        EXPECT_EQ(ReadAll(file), ReadAll(served.path() / path.substr(1)));
    }
    // Besides ruling out leftovers, this proves that empty.txt was really made, since a missing
    // file would have read as empty as well.
    EXPECT_EQ(Names(out.path() / "hall"), (std::vector<std::string>{"a.bin", "empty.txt"}));
}

// The body's digest, asked for, comes with the request whether the body went to memory, to a file or
// came out of a package; not asked for, or on a failure, there is none.
TEST_F(WebRequestTest, BodyDigestIsComputedAsTheBodyArrives) {
    const std::string expected = "ab8942ded189abbf6b9a5d78fb01dcd3";  // md5sum of "a.bin|0123|300000\n"
    // The package entry holds the same text as the served file, so one expected digest fits all
    // three cases.
    engine::ZipWriter zip;
    zip.Add("assets/hall/files.txt", std::string_view("a.bin|0123|300000\n"));
    const fs::path apk = out.path() / "digest.apk";
    zip.Save(apk);
    struct Case {
        std::string url;
        bool toFile;
    };
    for (const Case& c : {Case{server.Url("/hall/files.txt"), false}, Case{server.Url("/hall/files.txt"), true},
                          Case{"jar:file://" + apk.string() + "!/assets/hall/files.txt", true}}) {
        SCOPED_TRACE(c.url + (c.toFile ? " to a file" : " in memory"));
        auto request = Get(c.url);
        // Both file cases use the same destination, so the second one replaces what the first one
        // wrote.
        if (c.toFile) request->SetDownloadFile(out.path() / "digest" / "files.txt");
        request->SetDigestBody(true);
        SendAndWait(*request);
        ASSERT_EQ(request->GetResult(), Result::Success) << request->Error();
        EXPECT_EQ(request->BodyMd5(), expected);
    }
    auto plain = Get(server.Url("/hall/files.txt"));
    SendAndWait(*plain);
    EXPECT_EQ(plain->BodyMd5(), "");
    // The 404 answer has a body of its own, yet its digest must not be handed out as that of the
    // wanted file.
    auto missing = Get(server.Url("/hall/missing.txt"));
    missing->SetDigestBody(true);
    SendAndWait(*missing);
    EXPECT_EQ(missing->BodyMd5(), "");
    EXPECT_THROW(missing->SetDigestBody(false), std::logic_error);  // fixed once sent
}

TEST_F(WebRequestTest, DownloadFileFolderIsMade) {
    // Neither "new" nor "deeper" exists yet, so the request has to create more than one level.
    const fs::path file = out.path() / "new" / "deeper" / "a.bin";
    auto request = Get(server.Url("/hall/a.bin"));
    request->SetDownloadFile(file);
    SendAndWait(*request);
    ASSERT_EQ(request->GetResult(), Result::Success) << request->Error();
    EXPECT_EQ(ReadAll(file), big);
}

TEST_F(WebRequestTest, HttpErrorStatusIsAProtocolErrorAndWritesNoFile) {
    // The file does exist in the served folder; the fault makes the server answer 503 for it all
    // the same.
    server.SetFault("/hall/files.txt", devserver::Fault::Status(503));
    struct Case {
        std::string path;
        long status;
    };
    // The third path climbs out of the served folder and must end like a file that is not there.
    for (const Case& c : {Case{"/hall/missing.txt", 404}, Case{"/hall/files.txt", 503}, Case{"/hall/../../etc/passwd", 404}}) {
        for (bool toFile : {false, true}) {
            const fs::path file = out.path() / "dest.txt";
            auto request = Get(server.Url(c.path));
            if (toFile) request->SetDownloadFile(file);
            SendAndWait(*request);
            EXPECT_EQ(request->GetResult(), Result::ProtocolError) << c.path;
            EXPECT_TRUE(request->IsError());
            EXPECT_EQ(request->ResponseCode(), c.status) << c.path;
            EXPECT_NE(request->Error().find(std::to_string(c.status)), std::string::npos) << request->Error();
            // This holds with a download file set as well: the error page goes to memory, not to
            // the destination.
            EXPECT_FALSE(request->Text().empty()) << "the error page is kept";
            EXPECT_TRUE(Names(out.path()).empty()) << c.path;
        }
    }
}

TEST_F(WebRequestTest, ConnectionRefusedIsAConnectionError) {
    int port = 0;
    {
        // This second server lives only for the block. Once it is destroyed nobody listens on its
        // port, which makes the port a good target for a refused connection.
        devserver::ResourceServer closed{Serving(served.path())};
        port = closed.Port();
    }
    auto request = Get("http://127.0.0.1:" + std::to_string(port) + "/hall/files.txt");
    SendAndWait(*request);
    EXPECT_EQ(request->GetResult(), Result::ConnectionError);
    // No HTTP answer ever came, so there is no status to report and the code stays 0.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_FALSE(request->Error().empty());
    EXPECT_TRUE(request->Bytes().empty());
}

TEST_F(WebRequestTest, CutMidBodyIsAConnectionErrorAndLeavesTheOldFile) {
    server.SetFault("/hall/a.bin", devserver::Fault::CutAfter(100000));
    // An earlier file is put at the destination, so that a partial body written straight over it
    // would be noticed.
    out.Write("a.bin", "old");
    for (bool toFile : {false, true}) {
        auto request = Get(server.Url("/hall/a.bin"));
        if (toFile) request->SetDownloadFile(out.path() / "a.bin");
        SendAndWait(*request);
        EXPECT_EQ(request->GetResult(), Result::ConnectionError) << toFile;
        EXPECT_FALSE(request->Error().empty());
        // The count keeps what arrived before the cut, even though the partial body never becomes
        // the file.
        EXPECT_EQ(request->DownloadedBytes(), 100000u);
    }
    // The old content is intact and stands alone in the folder, so the 100000 partial bytes are
    // gone.
    EXPECT_EQ(ReadAll(out.path() / "a.bin"), "old");
    EXPECT_EQ(Names(out.path()), (std::vector<std::string>{"a.bin"}));
}

TEST_F(WebRequestTest, StalledTransferEndsAsAConnectionErrorAfterTheSetting) {
    // The stall limit runs on the real clock on the transfer thread: a headless run may spin frames far
    // faster than real time, and a slow server must not be given up on for that.
    server.SetFault("/hall/a.bin", devserver::Fault::StallAfter(1000));
    engine::WebRequestSettings settings;
    // Kept short because each of the two rounds has to sit through the whole limit; the same
    // number appears in the expected message.
    settings.stallSeconds = 0.5;
    for (bool toFile : {false, true}) {
        auto request = Get(server.Url("/hall/a.bin"));
        request->SetSettings(settings);
        if (toFile) request->SetDownloadFile(out.path() / "a.bin");
        SendAndWait(*request);
        EXPECT_EQ(request->GetResult(), Result::ConnectionError);
        EXPECT_NE(request->Error().find("no data received for 0.5 seconds"), std::string::npos) << request->Error();
        // Bytes received before the silence began are still counted.
        EXPECT_EQ(request->DownloadedBytes(), 1000u);
    }
    EXPECT_TRUE(Names(out.path()).empty());
}

TEST_F(WebRequestTest, StallLimitZeroWaitsForASilentServer) {
    server.SetFault("/hall/a.bin", devserver::Fault::StallAfter(1000));
    engine::WebRequestSettings settings;
    // Zero switches the limit off instead of ending the transfer at once.
    settings.stallSeconds = 0;
    auto request = Get(server.Url("/hall/a.bin"));
    request->SetSettings(settings);
    request->Send();
    ASSERT_TRUE(world.RunUntilWithin([&] { return request->DownloadedBytes() == 1000; }, kPatience));
    // The outcome is ignored on purpose: this only lets half a second pass while frames run, and
    // the next line checks that the request is still open.
    world.RunUntilWithin([&] { return request->IsDone(); }, 0.5);
    EXPECT_FALSE(request->IsDone());
    // The server now sends the remaining 299000 bytes, so the stalled transfer ends as an ordinary
    // success with the whole body.
    server.ReleaseStalls();
    ASSERT_TRUE(world.RunUntilWithin([&] { return request->IsDone(); }, kPatience));
    EXPECT_EQ(request->GetResult(), Result::Success) << request->Error();
    EXPECT_EQ(request->Text(), big);
}

TEST_F(WebRequestTest, ProgressCountsTheBytesReceivedSoFar) {
    server.SetFault("/hall/a.bin", devserver::Fault::StallAfter(120000));
    auto request = Get(server.Url("/hall/a.bin"));
    EXPECT_EQ(request->DownloadedBytes(), 0u);
    // Until the size is known, the expected count is -1, which keeps it apart from a body of 0
    // bytes.
    EXPECT_EQ(request->ExpectedBytes(), -1);
    request->Send();
    // The stall holds the count at exactly 120000, so waiting for equality cannot overshoot.
    ASSERT_TRUE(world.RunUntilWithin([&] { return request->DownloadedBytes() == 120000; }, kPatience));
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->GetResult(), Result::InProgress);
    EXPECT_EQ(request->ExpectedBytes(), 300000);
    // 120000 of 300000 bytes is 0.4.
    EXPECT_FLOAT_EQ(request->progress(), 0.4f);
    server.ReleaseStalls();
    ASSERT_TRUE(world.RunUntilWithin([&] { return request->IsDone(); }, kPatience));
    EXPECT_EQ(request->DownloadedBytes(), 300000u);
    EXPECT_EQ(request->Text(), big);
}

TEST_F(WebRequestTest, StateChangesOnlyInTheWebRequestPhase) {
    // The big body is used here, and no frame runs between sending and the checks, so any change
    // seen there would have come from outside a frame.
    auto request = Get(server.Url("/hall/a.bin"));
    request->Send();
    // Long after the body has arrived on the transfer thread, the request still reads as it did in the
    // last frame; the next frame's web-request phase brings it up to date.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->DownloadedBytes(), 0u);
    ASSERT_TRUE(world.RunUntilWithin([&] { return request->IsDone(); }, kPatience));
    EXPECT_EQ(request->Text(), big);
}

TEST_F(WebRequestTest, FileUrlReadsALocalFile) {
    out.Write("local dir/x.txt", "local text");
    struct Case {
        std::string url;
        Result result;
        std::string text;
    };
    // The folder's path is absolute and brings its own slash, which gives the three slashes of a
    // file URL without a host.
    const std::string base = "file://" + out.str();
    // The "%20" must be decoded to reach the folder whose name has a space. A missing local file
    // counts as a connection error, since there is no HTTP status to make it a protocol error.
    for (const Case& c : {Case{base + "/local%20dir/x.txt", Result::Success, "local text"},
                          Case{base + "/missing.txt", Result::ConnectionError, ""}}) {
        auto request = Get(c.url);
        SendAndWait(*request);
        EXPECT_EQ(request->GetResult(), c.result) << c.url << ": " << request->Error();
        EXPECT_EQ(request->Text(), c.text);
        EXPECT_EQ(request->IsError(), c.result != Result::Success);
        EXPECT_EQ(request->Error().empty(), c.result == Result::Success) << request->Error();
    }
}

TEST_F(WebRequestTest, JarUrlReadsAnEntryOfAZip) {
    engine::ZipWriter zip;
    zip.Add("assets/hall/files.txt", std::string_view("lua.abpack|00|4\n"));
    zip.Add("assets/hall/a.bin", std::vector<std::uint8_t>(big.begin(), big.end()));
    const fs::path apk = out.path() / "base.apk";
    zip.Save(apk);
    // What stands before "!/" is the archive on disk, and what follows it is the entry's name
    // inside.
    const std::string jar = "jar:file://" + apk.string() + "!/";
    struct Case {
        std::string url;
        Result result;
        std::string text;
    };
    // A missing entry and a missing archive end the same way, with an error text and no body.
    for (const Case& c : {Case{jar + "assets/hall/files.txt", Result::Success, "lua.abpack|00|4\n"},
                          Case{jar + "assets/hall/a.bin", Result::Success, big},
                          Case{jar + "assets/hall/missing.txt", Result::ConnectionError, ""},
                          Case{"jar:file://" + out.str() + "/none.apk!/assets/x", Result::ConnectionError, ""}}) {
        auto request = Get(c.url);
        SendAndWait(*request);
        EXPECT_EQ(request->GetResult(), c.result) << c.url << ": " << request->Error();
        EXPECT_EQ(request->Text(), c.text) << c.url;
        EXPECT_EQ(request->DownloadedBytes(), c.text.size());
        EXPECT_EQ(request->Error().empty(), c.result == Result::Success) << request->Error();
    }
    // An entry can be streamed to a file like an HTTP body; the folder is made, and only the
    // finished file remains in it.
    auto toFile = Get(jar + "assets/hall/a.bin");
    toFile->SetDownloadFile(out.path() / "hall" / "a.bin");
    SendAndWait(*toFile);
    ASSERT_EQ(toFile->GetResult(), Result::Success) << toFile->Error();
    EXPECT_EQ(ReadAll(out.path() / "hall" / "a.bin"), big);
    EXPECT_EQ(Names(out.path() / "hall"), (std::vector<std::string>{"a.bin"}));
}

TEST_F(WebRequestTest, UrlThatIsNotAnAbsoluteUriIsRefused) {
    // In order: empty, no scheme twice, no host, an unclosed IPv6 bracket, an empty scheme, a jar
    // URL without "!/", one that wraps http instead of file, and one with an empty entry name.
    for (const std::string url : {"", "files.txt", "/hall/files.txt", "http://", "http://[::1/x", "://host/x",
                                  "jar:file:///base.apk", "jar:http://host/base.apk!/x", "jar:file:///base.apk!/"}) {
        try {
            // The refusal comes when the request is made, before anything could be sent.
            Get(url);
            // Reached only if no exception was thrown. It does not stop the test, so the remaining
            // URLs are still tried.
            ADD_FAILURE() << "accepted '" << url << "'";
        } catch (const engine::UriFormatError& e) {
            EXPECT_NE(std::string(e.what()).find("'" + url + "' is not an absolute URI"), std::string::npos) << e.what();
        }
    }
}

TEST_F(WebRequestTest, SchemeTheEngineDoesNotSpeakEndsAsAConnectionError) {
    // The URL is well formed, so making the request succeeds; that the scheme cannot be used shows
    // only as the result of sending it.
    auto request = Get("gopher://127.0.0.1:" + std::to_string(server.Port()) + "/hall/files.txt");
    SendAndWait(*request);
    EXPECT_EQ(request->GetResult(), Result::ConnectionError);
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(WebRequestTest, SendingTwiceOrChangingASentRequestIsRefused) {
    auto request = Get(server.Url("/hall/files.txt"));
    request->Send();
    EXPECT_THROW(request->Send(), std::logic_error);
    EXPECT_THROW(request->SetDownloadFile(out.path() / "x"), std::logic_error);
    EXPECT_THROW(request->SetSettings({}), std::logic_error);
    // A fresh request is needed, because the first one would refuse a second Send just for having
    // been sent already.
    auto disposed = Get(server.Url("/hall/files.txt"));
    disposed->Dispose();
    EXPECT_THROW(disposed->Send(), std::logic_error);
}

TEST_F(WebRequestTest, DisposingOrDestroyingARunningRequestCancelsIt) {
    server.SetFault("/hall/a.bin", devserver::Fault::StallAfter(1000));
    for (bool destroy : {false, true}) {
        auto request = Get(server.Url("/hall/a.bin"));
        request->SetDownloadFile(out.path() / "a.bin");
        request->Send();
        // Waiting for the first 1000 bytes makes sure that the transfer is under way with its body
        // partly received, and not still queued, when it is cancelled.
        ASSERT_TRUE(world.RunUntilWithin([&] { return request->DownloadedBytes() == 1000; }, kPatience));
        if (destroy) {
            request.reset();
        } else {
            request->Dispose();
            EXPECT_TRUE(request->IsDisposed());
        }
        // Gives a late outcome from the transfer thread the chance to arrive. It must not complete
        // the disposed request, and frames must run on without the destroyed one.
        world.RunFrames(3);
        if (request) {
            EXPECT_FALSE(request->IsDone());
        }
    }
    server.ReleaseStalls();
    // The transfer thread removes the temporary file when it takes the cancellation.
    EXPECT_TRUE(world.RunUntilWithin([&] { return Names(out.path()).empty(); }, kPatience)) << Names(out.path()).front();
}

TEST_F(WebRequestTest, RunningCountHoldsSentRequestsUntilTheyAreDoneOrCancelled) {
    server.SetFault("/hall/a.bin", devserver::Fault::StallAfter(1000));
    engine::Engine& engine = world.engine();
    auto quick = Get(server.Url("/hall/files.txt"));
    auto stalled = Get(server.Url("/hall/a.bin"));
    EXPECT_EQ(WebRequest::RunningCount(engine), 0u);  // made, not sent
    quick->Send();
    stalled->Send();
    EXPECT_EQ(WebRequest::RunningCount(engine), 2u);
    // A transfer that has ended still counts until a frame's web-request phase completes its request.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(WebRequest::RunningCount(engine), 2u);
    // Completing the quick request takes it off the count and leaves only the stalled one.
    ASSERT_TRUE(world.RunUntilWithin([&] { return quick->IsDone(); }, kPatience));
    EXPECT_EQ(WebRequest::RunningCount(engine), 1u);
    // Disposing takes effect on the count at once, with no frame in between.
    stalled->Dispose();
    EXPECT_EQ(WebRequest::RunningCount(engine), 0u);
    server.ReleaseStalls();
}

TEST_F(WebRequestTest, ManyRequestsInParallelShareFewConnections) {
    constexpr int kCount = 40;
    // Sizes run from 1000 to 196000 bytes, and the index is also the seed, so each body is
    // different and mixed-up answers would be noticed.
    for (int i = 0; i < kCount; ++i) served.Write("many/" + std::to_string(i), RandomBytes(1000 + 5000 * i, i));
    std::vector<std::unique_ptr<WebRequest>> requests;
    for (int i = 0; i < kCount; ++i) {
        requests.push_back(Get(server.Url("/many/" + std::to_string(i))));
        // Odd requests stream to files and even ones stay in memory, so both kinds run side by
        // side over the shared connections.
        if (i % 2) requests.back()->SetDownloadFile(out.path() / std::to_string(i));
        requests.back()->Send();
    }
    ASSERT_TRUE(world.RunUntilWithin(
        [&] { return std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->IsDone(); }); }, kPatience));
    for (int i = 0; i < kCount; ++i) {
        auto& r = *requests[i];
        ASSERT_EQ(r.GetResult(), Result::Success) << i << ": " << r.Error();
        const std::string body = (i % 2) ? ReadAll(out.path() / std::to_string(i)) : r.Text();
        EXPECT_EQ(body, RandomBytes(1000 + 5000 * i, i)) << i;
    }
    // Forty requests may open at most 8 connections between them, while the exact request count
    // below shows that none was sent twice.
    EXPECT_LE(server.ConnectionCount(), 8u);
    EXPECT_EQ(server.RequestCount(), static_cast<std::size_t>(kCount));
}

TEST_F(WebRequestTest, RequestsOneAfterAnotherReuseTheConnection) {
    for (int i = 0; i < 5; ++i) {
        auto request = Get(server.Url("/hall/files.txt"));
        // Each request ends before the next one starts, so the connection is free again each time
        // and a second one is never needed.
        SendAndWait(*request);
        ASSERT_EQ(request->GetResult(), Result::Success) << request->Error();
    }
    EXPECT_EQ(server.ConnectionCount(), 1u);
}

TEST_F(WebRequestTest, RoutineAwaitingARequestResumesInTheFrameItIsSeenDone) {
    // An empty component is enough here, as the routine only needs an owner to run on.
    struct Owner : engine::Behaviour {};
    auto& owner = world.Host().AddComponent<Owner>();
    std::vector<std::string> log;
    // Zero means "not seen yet", so the hook stores only the first frame in which it finds the
    // request done.
    std::uint64_t seenDone = 0;
    std::unique_ptr<WebRequest> request = Get(server.Url("/hall/files.txt"));
    auto hook = world.engine().AddFrameHook(engine::FramePhase::Poll, [&] {
        if (!seenDone && request->IsDone()) seenDone = engine::Time::frameCount();
    });
    // The lambda captures nothing and gets its state as parameters. Captures of a coroutine lambda
    // stay in the closure object, while parameters are kept in the coroutine's own frame across
    // the suspension.
    auto routine = [](WebRequest& r, std::vector<std::string>& log) -> engine::Routine {
        log.push_back("send");
        co_await r.Send();
        log.push_back("resumed@" + std::to_string(engine::Time::frameCount()) + " " + r.Text());
    };
    owner.StartRoutine(routine(*request, log));
    ASSERT_TRUE(world.RunUntilWithin([&] { return log.size() == 2; }, kPatience));
    ASSERT_NE(seenDone, 0u);
    // Both sides carry a frame number, so resuming even one frame after the hook saw the request
    // done would fail here.
    EXPECT_EQ(log, (std::vector<std::string>{"send", "resumed@" + std::to_string(seenDone) + " a.bin|0123|300000\n"}));
}

TEST_F(WebRequestTest, DefaultSettingsApplyToNewRequests) {
    // The defaults are shared by all requests made later in the process, so they have to be put
    // back for the other tests.
    const auto previous = WebRequest::DefaultSettings();
    engine::WebRequestSettings settings;
    settings.stallSeconds = 3;
    settings.maxMemoryBody = 1000;
    WebRequest::SetDefaultSettings(settings);
    auto request = Get(server.Url("/hall/a.bin"));
    // Restored before any check can fail. The request keeps the settings it took when it was made,
    // which the checks on 3 seconds and 1000 bytes below confirm.
    WebRequest::SetDefaultSettings(previous);
    EXPECT_EQ(request->GetSettings().stallSeconds, 3);
    SendAndWait(*request);
    // The body of 300000 bytes is far over the limit of 1000, which applies because no download
    // file is set.
    EXPECT_EQ(request->GetResult(), Result::DataProcessingError) << "a body over the memory limit is refused";
    EXPECT_NE(request->Error().find("larger than 1000 bytes"), std::string::npos) << request->Error();
    // A request made after the restore is back at the usual 60 seconds.
    EXPECT_EQ(Get(server.Url("/hall/a.bin"))->GetSettings().stallSeconds, 60);
}

TEST_F(WebRequestTest, RequestOutlivingItsEngineStaysNotDone) {
    // With a stall before the first body byte, the request is certain to be unfinished when the
    // engine shuts down.
    server.SetFault("/hall/a.bin", devserver::Fault::StallAfter(0));
    auto request = Get(server.Url("/hall/a.bin"));
    request->Send();
    world.RunFrames(2);
    world.Shutdown();
    EXPECT_FALSE(request->IsDone());
    // Destroyed explicitly, to show that a request can be let go after its engine has shut down.
    request.reset();
}

// HTTPS against a server with a certificate made here; the client trusts only the CA file it is given.
class WebRequestHttpsTest : public ::testing::Test {
protected:
    // Writes a key without a passphrase and a self-signed certificate, as name.key and name.pem.
    // Being self-signed, the certificate can serve both as the server's own and as the CA file
    // that vouches for it. The IP entry in subjectAltName is what a client matches when the URL
    // holds an address instead of a host name.
    static void MakeCertificate(const fs::path& folder, const std::string& name) {
        const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
                                    " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                    (folder / (name + ".key")).string() + "' -out '" + (folder / (name + ".pem")).string() +
                                    "' 2>/dev/null";
        // A non-zero exit fails here, for example when the openssl tool is not installed. The
        // command's own error output is discarded, so the message shows the command instead.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    void SetUp() override {
        served.Write("hall/files.txt", "secure\n");
        MakeCertificate(keys.path(), "server");
        // A second certificate for the same address, so that in the refused case only the signer
        // is wrong and not the host.
        MakeCertificate(keys.path(), "other");
        auto options = Serving(served.path());
        options.certFile = (keys.path() / "server.pem").string();
        options.keyFile = (keys.path() / "server.key").string();
        // Built here and not as a plain member, because the key and certificate files must exist
        // before the server's options can name them.
        server = std::make_unique<devserver::ResourceServer>(options);
    }

    engine::testing::TempDir served;
    engine::testing::TempDir keys;
    std::unique_ptr<devserver::ResourceServer> server;
    // Declared last and so destroyed first, which closes the client's connections before the
    // server goes.
    World world;
};

TEST_F(WebRequestHttpsTest, CertificateIsCheckedAgainstTheCaFile) {
    struct Case {
        std::string caFile;
        Result result;
    };
    // The matching certificate, an unrelated one, and no CA file at all: the last two must fail,
    // as neither vouches for the server.
    for (const Case& c : {Case{(keys.path() / "server.pem").string(), Result::Success},
                          Case{(keys.path() / "other.pem").string(), Result::ConnectionError},
                          Case{"", Result::ConnectionError}}) {
        auto request = WebRequest::Get(world.engine(), server->Url("/hall/files.txt"));
        // Starts from the request's own settings, so that only the CA file changes and the other
        // values stay at their defaults.
        auto settings = request->GetSettings();
        settings.caFile = c.caFile;
        request->SetSettings(settings);
        request->Send();
        ASSERT_TRUE(world.RunUntilWithin([&] { return request->IsDone(); }, kPatience));
        EXPECT_EQ(request->GetResult(), c.result) << c.caFile << ": " << request->Error();
        EXPECT_EQ(request->Text(), c.result == Result::Success ? "secure\n" : "") << c.caFile;
    }
}

TEST_F(WebRequestHttpsTest, RequestsOneAfterAnotherReuseTheTlsConnection) {
    for (int i = 0; i < 4; ++i) {
        auto request = WebRequest::Get(world.engine(), server->Url("/hall/files.txt"));
        auto settings = request->GetSettings();
        // Each request names the CA file for itself, and equal settings must still allow the open
        // connection to be shared.
        settings.caFile = (keys.path() / "server.pem").string();
        request->SetSettings(settings);
        request->Send();
        ASSERT_TRUE(world.RunUntilWithin([&] { return request->IsDone(); }, kPatience));
        ASSERT_EQ(request->GetResult(), Result::Success) << request->Error();
    }
    EXPECT_EQ(server->ConnectionCount(), 1u);
}

}  // namespace

// The awaited request ended first and another one right after it: Wait must not lose the other's
// outcome, which came in the same batch from the transfer thread.
TEST_F(WebRequestTest, WaitKeepsTheOutcomeOfARequestThatEndedInTheSameBatch) {
    auto waited = Get(server.Url("/hall/files.txt"));
    waited->Send();
    auto other = Get(server.Url("/hall/files.txt"));
    other->Send();
    // Both end on the transfer thread while nobody takes their outcomes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // No frame has run since sending, so both outcomes are still waiting to be taken when Wait
    // looks for its own.
    ASSERT_TRUE(waited->Wait());
    ASSERT_TRUE(world.RunUntilWithin([&] { return other->IsDone(); }, kPatience));
    EXPECT_EQ(other->Text(), "a.bin|0123|300000\n");
}

TEST_F(WebRequestTest, WaitCompletesOneRequestAndLeavesTheOthersToTheFrame) {
    auto other = Get(server.Url("/hall/files.txt"));
    other->Send();
    auto waited = Get(server.Url("/hall/a.bin"));
    waited->Send();
    // Wait finishes the request without any frame being run, and the result and body can be read
    // directly afterwards.
    ASSERT_TRUE(waited->Wait());
    EXPECT_EQ(waited->GetResult(), Result::Success) << waited->Error();
    EXPECT_EQ(waited->Text(), big);
    // The other one, whenever its transfer ended, completes only in a frame's web-request phase.
    EXPECT_FALSE(other->IsDone());
    ASSERT_TRUE(world.RunUntilWithin([&] { return other->IsDone(); }, kPatience));
    EXPECT_EQ(other->Text(), "a.bin|0123|300000\n");
    // An error is waited for the same way; waiting again on a done request returns at once.
    auto missing = Get(server.Url("/hall/none.txt"));
    missing->Send();
    ASSERT_TRUE(missing->Wait());
    EXPECT_EQ(missing->GetResult(), Result::ProtocolError);
    EXPECT_TRUE(missing->Wait());
    EXPECT_THROW(Get(server.Url("/hall/a.bin"))->Wait(), std::logic_error);  // never sent
}

// A streamed body is written and hashed beside the transfer in blocks: every size, block edges and a
// body of many blocks arriving slowly, come out whole, with the digest of what is in the file.
TEST_F(WebRequestTest, StreamedBodiesOfEverySizeAreWrittenAndHashedWhole) {
    // The sizes below are laid out around this value, 262144 bytes: one less, exactly one block
    // and one more, besides the empty and one-byte bodies.
    const std::size_t block = 256 * 1024;
    struct Case {
        std::size_t size;
        bool slow;
    };
    // The larger sizes end in a partial block: 12 blocks and 7 bytes is 3145735, and the slow one,
    // 3 blocks and 5 bytes, is 786437.
    const Case cases[] = {{0, false}, {1, false}, {block - 1, false}, {block, false}, {block + 1, false},
                          {12 * block + 7, false}, {3 * block + 5, true}};
    for (const Case& c : cases) {
        for (const bool digest : {true, false}) {
            SCOPED_TRACE(std::to_string(c.size) + (c.slow ? " slowly" : "") + (digest ? ", hashed" : ""));
            // The size doubles as the seed, so both rounds of a case expect the same bytes while
            // other sizes get different ones.
            const std::string body = RandomBytes(c.size, static_cast<unsigned>(c.size));
            const std::string name = "hall/sized" + std::to_string(c.size) + ".bin";
            served.Write(name, body);
            if (c.slow) server.SetFault("/" + name, devserver::Fault::SlowRate(4 * 1024 * 1024));
            auto request = Get(server.Url("/" + name));
            // Each round gets a folder of its own, marked "h" when hashed, so the listing at the
            // end can show only what this round left.
            const fs::path file = out.path() / ("sized" + std::to_string(c.size) + (digest ? "h" : "")) / "body.bin";
            request->SetDownloadFile(file);
            request->SetDigestBody(digest);
            SendAndWait(*request);
            ASSERT_EQ(request->GetResult(), Result::Success) << request->Error();
            EXPECT_EQ(ReadAll(file), body);
            // The expected digest is taken over the whole body in one call, which would expose a
            // block that was hashed twice, skipped or out of order.
            EXPECT_EQ(request->BodyMd5(), digest ? engine::Md5Stream::Of(body.data(), body.size()) : "");
            EXPECT_EQ(Names(file.parent_path()), (std::vector<std::string>{"body.bin"}));
        }
    }
}

TEST_F(WebRequestTest, InFlightCountsTheTransfersThatHaveNotEnded) {
    server.SetFault("/hall/a.bin", devserver::Fault::StallAfter(1000));
    engine::Engine& engine = world.engine();
    auto quick = Get(server.Url("/hall/files.txt"));
    auto stalled = Get(server.Url("/hall/a.bin"));
    quick->Send();
    stalled->Send();
    // The quick one ends on the transfer thread; until a frame completes it, it is running, not in flight.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls without running frames, so the count can only drop because the transfer itself ended.
    // The 5 second bound turns a hang into a failed check.
    while (WebRequest::InFlightCount(engine) > 1 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(WebRequest::InFlightCount(engine), 1u);
    // The quick transfer has ended but its request has not been completed, so the two counts
    // differ by one here.
    EXPECT_EQ(WebRequest::RunningCount(engine), 2u);
    ASSERT_TRUE(world.RunUntilWithin([&] { return quick->IsDone(); }, kPatience));
    EXPECT_EQ(WebRequest::InFlightCount(engine), 1u);
    stalled->Dispose();
    // The stalled transfer leaves this count on disposal, although the server has not let go of it
    // yet.
    EXPECT_EQ(WebRequest::InFlightCount(engine), 0u);
    server.ReleaseStalls();
}

// A write that fails in the middle of a body (here the process's file size limit, as a full disk
// would) ends the request as a data error naming the file, with nothing left behind.
TEST_F(WebRequestTest, AWriteThatFailsMidBodyIsADataErrorAndLeavesNoFile) {
    const std::string body = RandomBytes(5 * 256 * 1024, 11);
    // Written before the limit is lowered, since the limit holds for every file this process
    // writes, the served one included.
    served.Write("hall/large.bin", body);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that the request can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // 614400 bytes fall inside the third of the body's five 262144-byte blocks, so two blocks fit
    // before writing fails. Only the soft limit is lowered; the hard one stays, so the old value
    // can be set again.
    limited.rlim_cur = 600 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Nothing in this loop leaves the test early, as a fatal failure in SendAndWait returns only
    // from that helper, so the limit and the signal handler are put back in any case.
    for (const bool digest : {true, false}) {
        SCOPED_TRACE(digest ? "hashed" : "plain");
        auto request = Get(server.Url("/hall/large.bin"));
        const fs::path file = out.path() / (digest ? "limited-h" : "limited") / "large.bin";
        request->SetDownloadFile(file);
        request->SetDigestBody(digest);
        SendAndWait(*request);
        EXPECT_EQ(request->GetResult(), Result::DataProcessingError);
        // The message must name the destination that was asked for, not a temporary file.
        EXPECT_NE(request->Error().find("cannot write " + file.string()), std::string::npos) << request->Error();
        EXPECT_TRUE(Names(file.parent_path()).empty());
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The handler goes back only after the limit has been raised again, so no write can meet the
    // low limit with the default action in place.
    std::signal(SIGXFSZ, previous);
}

namespace {

// Uses the echo server, whose answer describes the request it received, so the checks read what
// arrived and not what the client meant to send.
TEST(WebRequestPost, BodyAndHeadersArriveAsSet) {
    World world;
    engine::testing::EchoServer echo;
    auto request = WebRequest::Post(echo.Url("/rooms"), "room=8812&seat=3");
    request->SetRequestHeader("X-Table", "8812");
    // A value outside ASCII must arrive with its bytes unchanged.
    request->SetRequestHeader("X-Player", "张三");
    EXPECT_STREQ(request->Method(), "POST");
    request->Send();
    ASSERT_TRUE(world.RunUntilWithin([&] { return request->IsDone(); }, kPatience));
    ASSERT_EQ(request->GetResult(), Result::Success) << request->Error();
    const std::string text = request->Text();
    // The form content type was never set by the test, so it must come from Post itself. Each line
    // is searched together with its newline, so a longer value would not match.
    for (const std::string line : {"method: POST", "path: /rooms", "body: room=8812&seat=3",
                                   "header Content-Type: application/x-www-form-urlencoded", "header X-Table: 8812",
                                   "header X-Player: 张三"})
        EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << " in\n" << text;
}

TEST(WebRequestPost, GetCarriesItsHeadersAndAnEmptyPostBodyIsSent) {
    World world;
    engine::testing::EchoServer echo;
    auto get = WebRequest::Get(echo.Url("/a"));
    get->SetRequestHeader("X-Ask", "1");
    // The third argument replaces the default form content type.
    auto post = WebRequest::Post(echo.Url("/b"), "", "application/json");
    get->Send();
    post->Send();
    ASSERT_TRUE(world.RunUntilWithin([&] { return get->IsDone() && post->IsDone(); }, kPatience));
    EXPECT_NE(get->Text().find("method: GET\n"), std::string::npos) << get->Text();
    EXPECT_NE(get->Text().find("header X-Ask: 1\n"), std::string::npos) << get->Text();
    // Matched as one run of text, so the empty body is seen to belong to the POST to /b.
    EXPECT_NE(post->Text().find("method: POST\npath: /b\nbody: \n"), std::string::npos) << post->Text();
    EXPECT_NE(post->Text().find("header Content-Type: application/json\n"), std::string::npos) << post->Text();
}

TEST(WebRequestPost, BadHeadersAndNonHttpPostsAreRefused) {
    World world;
    // Nothing has to answer at this address: the header checks happen before sending, and the
    // outcome is never waited for.
    auto request = WebRequest::Get("http://127.0.0.1:1/");
    // An empty name, a space or a colon in the name, and line breaks in the value, as CR LF and as
    // a bare LF. A line break would end the header line early and start another one.
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"", "v"}, {"X Table", "v"}, {"X:Table", "v"}, {"X-Table", "a\r\nX-Injected: 1"}, {"X-Table", "a\nb"}})
        EXPECT_THROW(request->SetRequestHeader(name, value), std::invalid_argument) << name << " / " << value;
    // Both URLs are absolute and of kinds that Get reads, but they have nowhere to post to, so
    // Post refuses them when the request is made.
    EXPECT_THROW(WebRequest::Post("file:///tmp/x", "body"), engine::UriFormatError);
    EXPECT_THROW(WebRequest::Post("jar:file:///tmp/x.zip!/a", "body"), engine::UriFormatError);
    // Sent only to reach the state in which headers are fixed; the same call with a valid name and
    // value now fails for that reason alone.
    request->Send();
    EXPECT_THROW(request->SetRequestHeader("X-Late", "1"), std::logic_error);
}

}  // namespace
