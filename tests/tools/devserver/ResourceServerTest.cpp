#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/web/WebRequest.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/World.h"
#include "tools/devserver/Fault.h"
#include "tools/devserver/ResourceServer.h"

using devserver::Fault;
using Result = engine::WebRequest::Result;

namespace {

TEST(Fault, ParsesTheCommandLineForm) {
    struct Case {
        std::string text;
        Fault fault;
    };
    Fault slowCut = Fault::SlowRate(4096);
    slowCut.cutAfter = 100;
    for (const Case& c : {Case{"status:404", Fault::Status(404)}, Case{"stall", Fault::StallAfter(0)},
                          Case{"stall:1000", Fault::StallAfter(1000)}, Case{"cut:7", Fault::CutAfter(7)},
                          Case{"rate:4096,cut:100", slowCut}, Case{"alter:12", Fault::AlterAt(12)}}) {
        EXPECT_EQ(Fault::Parse(c.text), c.fault) << c.text;
    }
}

TEST(Fault, BadTextIsRefusedNamingThePart) {
    for (const std::string text : {"", "status", "status:99", "status:600", "cut:", "cut:-1", "cut:1x", "rate:0",
                                   "slow:3", "stall:1,"}) {
        try {
            Fault::Parse(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("bad fault"), std::string::npos) << e.what();
        }
    }
}

class ResourceServerTest : public ::testing::Test {
protected:
    // The files are written before the server starts on their folder.
    devserver::ResourceServerOptions Options() {
        served.Write("hall/a.bin", body);
        served.Write("secret.txt", "secret");
        devserver::ResourceServerOptions options;
        options.root = served.path() / "hall";
        return options;
    }

    // GETs `path` with a real client and returns the finished request.
    std::unique_ptr<engine::WebRequest> Fetch(const std::string& path) {
        auto request = engine::WebRequest::Get(world.engine(), server.Url(path));
        request->Send();
        EXPECT_TRUE(world.RunUntilWithin([&] { return request->IsDone(); }, 30)) << path;
        return request;
    }

    engine::testing::TempDir served;
    const std::string body = std::string(20000, 'x') + "tail";
    devserver::ResourceServer server{Options()};
    engine::testing::World world;
};

TEST_F(ResourceServerTest, ServesTheFilesOfItsFolderOnly) {
    struct Case {
        std::string path;
        long status;
    };
    for (const Case& c : {Case{"/a.bin", 200}, Case{"/missing", 404}, Case{"/", 404}, Case{"/%2e%2e/secret.txt", 404},
                          Case{"/..%2fsecret.txt", 404}, Case{"/a.bin%00", 404}}) {
        auto request = Fetch(c.path);
        EXPECT_EQ(request->ResponseCode(), c.status) << c.path;
        EXPECT_EQ(request->Text().find("secret"), std::string::npos) << c.path;
    }
}

TEST_F(ResourceServerTest, FaultsChangeTheBodyAsAsked) {
    std::string altered = body;
    altered[5] = static_cast<char>(altered[5] ^ 0xFF);
    Fault slowCut = Fault::SlowRate(40000);
    slowCut.cutAfter = 3000;
    struct Case {
        Fault fault;
        Result result;
        std::string text;
    };
    for (const Case& c : {Case{Fault::AlterAt(5), Result::Success, altered}, Case{Fault::SlowRate(80000), Result::Success, body},
                          Case{slowCut, Result::ConnectionError, body.substr(0, 3000)},
                          Case{Fault::Status(500), Result::ProtocolError, "500 (fault)\n"}}) {
        server.SetFault("/a.bin", c.fault);
        auto request = Fetch("/a.bin");
        EXPECT_EQ(request->GetResult(), c.result) << request->Error();
        EXPECT_EQ(request->Text(), c.text);
    }
    server.ClearFaults();
    EXPECT_EQ(Fetch("/a.bin")->Text(), body);
}

TEST_F(ResourceServerTest, StopCutsAStalledResponse) {
    server.SetFault("/a.bin", Fault::StallAfter(10));
    auto request = engine::WebRequest::Get(world.engine(), server.Url("/a.bin"));
    request->Send();
    ASSERT_TRUE(world.RunUntilWithin([&] { return request->DownloadedBytes() == 10; }, 30));
    server.Stop();
    ASSERT_TRUE(world.RunUntilWithin([&] { return request->IsDone(); }, 30));
    EXPECT_EQ(request->GetResult(), Result::ConnectionError);
}

TEST(ResourceServer, MissingFolderOrBusyPortIsAnError) {
    engine::testing::TempDir dir;
    devserver::ResourceServerOptions missing;
    missing.root = dir.path() / "none";
    EXPECT_THROW(devserver::ResourceServer{missing}, std::runtime_error);
    devserver::ResourceServerOptions first;
    first.root = dir.path();
    devserver::ResourceServer running(first);
    devserver::ResourceServerOptions second = first;
    second.port = running.Port();
    EXPECT_THROW(devserver::ResourceServer{second}, std::runtime_error);
}

}  // namespace
