// The downloader in a running host, against the resource dev server on 127.0.0.1. Frames run on the
// scripted clock; between frames the test lets real time pass so that the transfers can end.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "HostFixture.h"
#include "app/DownloadManager.h"
#include "app/NotificationConst.h"
#include "engine/core/Time.h"
#include "tools/devserver/ResourceServer.h"
#include "util/StringUtility.h"

using namespace std::chrono_literals;
using thistle::testing::HostFixture;
using thistle::testing::kRecordingGame;
using Thistlecombe::DownloadEvent;
using Thistlecombe::DownloadManager;
using Thistlecombe::NotificationConst;
using Thistlecombe::NotificationData;
namespace fs = std::filesystem;

namespace {

// 300 KiB that differ from byte to byte, so that a cut or an altered byte shows.
std::string Body() {
    std::string body(300 * 1024, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
    return body;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The names of the files below `folder`, relative to it.
std::vector<std::string> FilesBelow(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory()) names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

devserver::ResourceServerOptions Serving(const fs::path& root) {
    devserver::ResourceServerOptions options;
    options.root = root;
    return options;
}

class DownloadManagerTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        served.Write("hall/a.bin", body);
        WriteScript("Logic/Game.lua", kRecordingGame);
        StartHost();
        RunStartup();
        downloads = Game::Instance()->GetDownloadManager();
        ASSERT_NE(downloads, nullptr);
    }
    // The engine goes first, so that its transfer thread lets go of its kept-alive connections.
    void TearDown() override {
        HostFixture::TearDown();
        server.Stop();
    }

    DownloadEvent Order(std::vector<lua::Value> params) {
        DownloadEvent ev;
        ev.Key = NotificationConst::UPDATE_DOWNLOAD;
        ev.evParams = std::move(params);
        return ev;
    }
    engine::RoutineRef Start(const DownloadEvent& ev) {
        return downloads->StartRoutine(downloads->DownloadFile(ev, [this](const NotificationData& data) {
            events.push_back(data);
            frames.push_back(engine::Time::frameCount());
        }));
    }
    // Runs a download to its end and returns the last event's name.
    std::string Download(const DownloadEvent& ev) {
        auto routine = Start(ev);
        EXPECT_TRUE(RunUntilReal([&] { return routine.IsDone(); }));
        EXPECT_FALSE(events.empty());
        return events.empty() ? "<none>" : events.back().evName;
    }
    // Every event but the last is progress, one a frame from the first on, with a byte count that never
    // falls; the last comes in a later frame.
    void ExpectProgressBeforeTheEnd() {
        ASSERT_GE(events.size(), 2u);
        std::int64_t last = -1;
        for (std::size_t i = 0; i + 1 < events.size(); ++i) {
            ASSERT_EQ(events[i].evName, NotificationConst::UPDATE_PROGRESS) << i;
            const std::int64_t bytes = events[i].evParam.AsInteger();
            EXPECT_GE(bytes, last);
            EXPECT_LE(bytes, static_cast<std::int64_t>(body.size()));
            last = bytes;
            if (i > 0) {
                EXPECT_EQ(frames[i], frames[i - 1] + 1) << i;
            }
        }
        EXPECT_GT(frames.back(), frames[frames.size() - 2]);
    }

    const std::string body = Body();
    engine::testing::TempDir served;
    engine::testing::TempDir data;
    devserver::ResourceServer server{Serving(served.path())};
    DownloadManager* downloads = nullptr;
    std::vector<NotificationData> events;
    std::vector<std::uint64_t> frames;  // the frame of each event
};

TEST_F(DownloadManagerTest, HostAddsTheDownloaderBeforeTheUpdateController) {
    const auto names = Game::Instance()->services().Names();
    const auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    ASSERT_LT(at("Thistlecombe.DownloadManager"), static_cast<long>(names.size()));
    EXPECT_EQ(at("Thistlecombe.DownloadManager") + 1, at("Thistlecombe.GameManager"));
}

TEST_F(DownloadManagerTest, WholeBodyIsWrittenIntoANewFolderAfterProgress) {
    struct Case {
        const char* name;
        std::optional<lua::Value> third;  // none: a two-element order
    };
    const Case cases[] = {
        {"two elements", std::nullopt},
        {"the MD5", StringUtility::GetMd5Value(body)},
        {"the MD5 in capitals", [&] {
             auto md5 = StringUtility::GetMd5Value(body);
             for (auto& c : md5) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return md5;
         }()},
        {"nil as the MD5", lua::Value()},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        frames.clear();
        const fs::path folder = data.path() / ("new" + std::to_string(++n)) / "hall";
        const std::string path = (folder / "a.bin").string();
        std::vector<lua::Value> params{server.Url("/hall/a.bin"), path};
        if (c.third) params.push_back(*c.third);
        EXPECT_EQ(Download(Order(params)), NotificationConst::UPDATE_DOWNLOAD);
        EXPECT_EQ(events.back().evParam.AsString(), path);
        ExpectProgressBeforeTheEnd();
        EXPECT_EQ(ReadAll(path), body);
        EXPECT_EQ(FilesBelow(folder), std::vector<std::string>{"a.bin"});
    }
}

TEST_F(DownloadManagerTest, ExistingFileIsReplaced) {
    const auto path = data.Write("hall/a.bin", "the old version");
    EXPECT_EQ(Download(Order({server.Url("/hall/a.bin"), path.string()})), NotificationConst::UPDATE_DOWNLOAD);
    EXPECT_EQ(ReadAll(path), body);
}

TEST_F(DownloadManagerTest, TwoElementOrderKeepsAnAlteredBody) {
    server.SetFault("/hall/a.bin", devserver::Fault::AlterAt(1000));
    const auto path = data.path() / "a.bin";
    EXPECT_EQ(Download(Order({server.Url("/hall/a.bin"), path.string()})), NotificationConst::UPDATE_DOWNLOAD);
    const std::string written = ReadAll(path);
    ASSERT_EQ(written.size(), body.size());
    EXPECT_NE(written, body);
}

TEST_F(DownloadManagerTest, FailedDownloadLeavesThePathAsItWas) {
    struct Case {
        const char* name;
        std::optional<devserver::Fault> fault;
        bool withMd5;
        bool oldFile;  // a file is at the path before
    };
    const Case cases[] = {
        {"HTTP 404", devserver::Fault::Status(404), false, false},
        {"HTTP 500 over an old file", devserver::Fault::Status(500), true, true},
        {"cut mid-body", devserver::Fault::CutAfter(100 * 1024), false, false},
        {"cut mid-body over an old file", devserver::Fault::CutAfter(100 * 1024), false, true},
        {"altered byte, MD5 given", devserver::Fault::AlterAt(5000), true, false},
        {"altered byte, MD5 given, over an old file", devserver::Fault::AlterAt(5000), true, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        server.ClearFaults();
        if (c.fault) server.SetFault("/hall/a.bin", *c.fault);
        const fs::path folder = data.path() / ("fail" + std::to_string(++n));
        const std::string path = (folder / "a.bin").string();
        if (c.oldFile) data.Write("fail" + std::to_string(n) + "/a.bin", "the old version");
        std::vector<lua::Value> params{server.Url("/hall/a.bin"), path};
        if (c.withMd5) params.push_back(StringUtility::GetMd5Value(body));
        EXPECT_EQ(Download(Order(params)), NotificationConst::UPDATE_FAILED);
        EXPECT_EQ(events.back().evParam.AsString(), path);
        for (std::size_t i = 0; i + 1 < events.size(); ++i) EXPECT_EQ(events[i].evName, NotificationConst::UPDATE_PROGRESS);
        if (c.oldFile) {
            EXPECT_EQ(ReadAll(path), "the old version");
            EXPECT_EQ(FilesBelow(folder), std::vector<std::string>{"a.bin"});
        } else {
            EXPECT_EQ(FilesBelow(folder), std::vector<std::string>{});
        }
    }
}

TEST_F(DownloadManagerTest, AUrlThatCannotBeStartedEndsAsFailure) {
    const fs::path path = data.path() / "a.bin";
    EXPECT_EQ(Download(Order({"not an absolute uri", path.string()})), NotificationConst::UPDATE_FAILED);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(DownloadManagerTest, UnwritablePathEndsAsFailure) {
    // A folder where the file should go: the body cannot take its place.
    for (bool withMd5 : {false, true}) {
        SCOPED_TRACE(withMd5 ? "with the MD5" : "two elements");
        events.clear();
        const fs::path path = data.path() / (withMd5 ? "md5" : "plain") / "a.bin";
        fs::create_directories(path / "inside");
        std::vector<lua::Value> params{server.Url("/hall/a.bin"), path.string()};
        if (withMd5) params.push_back(StringUtility::GetMd5Value(body));
        EXPECT_EQ(Download(Order(params)), NotificationConst::UPDATE_FAILED);
        EXPECT_TRUE(fs::is_directory(path / "inside"));
        EXPECT_EQ(FilesBelow(path.parent_path()), std::vector<std::string>{});
    }
}

TEST_F(DownloadManagerTest, AbsentReceiverStillGetsTheFile) {
    const auto path = data.path() / "quiet" / "a.bin";
    auto routine = downloads->StartRoutine(
        downloads->DownloadFile(Order({server.Url("/hall/a.bin"), path.string()}), nullptr));
    ASSERT_TRUE(RunUntilReal([&] { return routine.IsDone(); }));
    EXPECT_EQ(ReadAll(path), body);
}

TEST_F(DownloadManagerTest, NothingHappensUntilTheRoutineStarts) {
    {
        auto routine = downloads->DownloadFile(Order({server.Url("/hall/a.bin"), (data.path() / "a.bin").string()}),
                                               [this](const NotificationData& d) { events.push_back(d); });
        world->RunFrames(3);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(FilesBelow(data.path()), std::vector<std::string>{});
}

TEST_F(DownloadManagerTest, StoppedDownloadWritesNothing) {
    // The update controller going away stops the routine while the body is still coming.
    server.SetFault("/hall/a.bin", devserver::Fault::StallAfter(64 * 1024));
    const auto path = data.path() / "stopped" / "a.bin";
    auto routine = Start(Order({server.Url("/hall/a.bin"), path.string(), StringUtility::GetMd5Value(body)}));
    ASSERT_TRUE(RunUntilReal([&] { return !events.empty() && events.back().evParam.AsInteger() > 0; }));
    downloads->StopRoutine(routine);
    world->RunFrames(2);
    server.ReleaseStalls();
    std::this_thread::sleep_for(50ms);
    world->RunFrames(2);
    EXPECT_TRUE(routine.IsDone());
    for (const auto& ev : events) EXPECT_EQ(ev.evName, NotificationConst::UPDATE_PROGRESS);
    EXPECT_EQ(FilesBelow(data.path()), std::vector<std::string>{});
}

TEST_F(DownloadManagerTest, OrderWithoutUrlAndPathIsRefused) {
    const std::vector<std::vector<lua::Value>> orders = {{}, {server.Url("/hall/a.bin")}, {server.Url("/hall/a.bin"), ""}};
    for (const auto& params : orders) {
        EXPECT_THROW(downloads->DownloadFile(Order(params), nullptr), std::invalid_argument) << params.size();
    }
}

}  // namespace
