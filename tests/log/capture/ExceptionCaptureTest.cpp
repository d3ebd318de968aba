/*
 * Runs the exception capture in a started host whose Lua game writes down each notification, then
 * raises exceptions from C++, Lua and worker threads and reads the list back. One logged on the
 * main thread reaches Game.OnLogException at once, while one from another thread waits for the
 * next frame, so those tests expect an empty list first and then run a frame. An exception that
 * escapes a worker goes to Game.OnUnhandledException instead. Titles include a game id kept as
 * static state in ExceptionUtility, which the fixture sets to 0 before and after each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/UncaughtExceptions.h"
#include "log/capture/ExceptionCapture.h"
#include "log/capture/ExceptionUtility.h"
#include "tests/app/HostFixture.h"

using thistle::testing::HostFixture;
using Strings = std::vector<std::string>;

namespace {

// Notes every capture notification as "<function>|<title>|<first line of the details>".
const char* kCapturingGame = R"(
calls = {}
local function note(name)
    return function(details, title)
        calls[#calls + 1] = name .. "|" .. tostring(title) .. "|" .. tostring(details):match("^[^\n]*")
        if failing then error("the handler fails too") end
    end
end
Game = {
    OnInitOK = function() end,
    OnDestroy = function() end,
    OnLogException = note("log"),
    OnUnhandledException = note("unhandled"),
}
Probe = {
    Calls = function() return calls end,
    Fail = function() failing = true end,
    -- A per-frame function that fails once, after the game was set.
    FailNextFrame = function(gameId)
        ExceptionUtility.SetGameId(gameId)
        local function once()
            UpdateBeat:Remove(once)
            error("bad card index")
        end
        UpdateBeat:Add(once)
    end,
}
)";

class ExceptionCaptureTest : public HostFixture {
protected:
    // The settings and the recording script are put in place before the host starts, so startup
    // loads this game and the titles show "1.0.3" and "PhoneX".
    void SetUp() override {
        HostFixture::SetUp();
        echo = engine::Debug::Echo();
        engine::Debug::SetEcho(false);
        ExceptionUtility::SetGameId(0);
        // Changes a copy of the current settings, so that fields not named here keep their values.
        engine::ApplicationSettings app = engine::Application::settings();
        app.version = "1.0.3";
        app.deviceModel = "PhoneX";
        engine::Application::Configure(app);
        serveHall = false;
        WriteScript("Logic/Game.lua", kCapturingGame);
        StartHost();
        RunStartup();
    }
    void TearDown() override {
        ExceptionUtility::SetGameId(0);
        HostFixture::TearDown();
        engine::Debug::SetEcho(echo);
    }

    // Returns everything noted since the host started, not just what is new. A failed Lua call
    // gives an empty list, just as no notifications do.
    Strings Recorded() {
        Strings out;
        auto result = Lua().CallFunction("Probe.Calls");
        if (!result || result->empty()) return out;
        for (const auto& v : (*result)[0].AsArray()) out.push_back(v.AsString());
        return out;
    }

    // Collects entries of type Error only. Logged exceptions have another type, so a line here is
    // an error reported in its own right, such as a failing handler.
    engine::ScopedLogListener errors{[this](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Error) errorLines.push_back(e.condition);
    }};
    Strings errorLines;
    bool echo = true;
};

TEST(ExceptionUtilityTitle, FieldsGoInOnceInTheirPlaces) {
    engine::testing::World world;
    engine::ApplicationSettings app = engine::Application::settings();
    app.version = "1.0.3";
    engine::Application::Configure(app);
    struct Case {
        const char* format;
        std::int32_t game;
        const char* model;
        const char* detail;
        const char* title;
    };
    const Case cases[] = {
        {ExceptionUtility::LogExceptionFormat, 0, "PhoneX", "M", "【1.0.3机型PhoneX,游戏ID0】,LogException:M"},
        {ExceptionUtility::LogExceptionFormat, 7, "PhoneX", "M", "【1.0.3机型PhoneX,游戏ID7】,LogException:M"},
        {ExceptionUtility::LogExceptionFormat, -12, "", "", "【1.0.3机型,游戏ID-12】,LogException:"},
        // Braces inside a value are text, never a field.
        {ExceptionUtility::LogExceptionFormat, 3, "{2}", "bad {0} {1}", "【1.0.3机型{2},游戏ID3】,LogException:bad {0} {1}"},
        {ExceptionUtility::UnhandledExceptionFormat, 0, "PhoneX", "web transfers",
         "【1.0.3机型PhoneX,游戏ID0】,UnhandledException:web transfers"},
    };
    for (const auto& c : cases) {
        // Title takes the game id from static state and not from an argument, so it has to be set
        // before each call.
        ExceptionUtility::SetGameId(c.game);
        // The row with model "{2}" and detail "bad {0} {1}" would fail if fields were replaced one
        // after another, because a later pass would find braces inside text already put in.
        EXPECT_EQ(ExceptionUtility::Title(c.format, c.model, c.detail), c.title);
    }
    ExceptionUtility::SetGameId(0);
}

TEST_F(ExceptionCaptureTest, ExceptionEntryReachesTheScriptsAtOnceAndOtherEntriesDoNot) {
    engine::Debug::LogError("a plain error");
    engine::Debug::LogWarning("a warning");
    engine::Debug::Log("a message");
    EXPECT_EQ(Recorded(), Strings{});
    engine::Debug::LogException(std::runtime_error("M"));
    // No frame has run since the exception was logged, so finding it here shows that the main
    // thread delivers it directly.
    const Strings calls = Recorded();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].starts_with("log|【1.0.3机型PhoneX,游戏ID0】,LogException:M|")) << calls[0];
}

TEST_F(ExceptionCaptureTest, SwitchingOnAgainReportsEachExceptionOnce) {
    // The host switched it on already.
    ExceptionUtility::HandledException();
    ExceptionUtility::HandledException();
    engine::Debug::LogException(std::runtime_error("once"));
    // The capture has now been switched on three times; a subscription for each would note this
    // exception more than once.
    EXPECT_EQ(Recorded().size(), 1u);
}

TEST_F(ExceptionCaptureTest, ScriptErrorInAPerFrameFunctionCarriesTheGameSetByTheScripts) {
    Lua().CallFunction("Probe.FailNextFrame", {lua::Value(7)});
    // The function removes itself before it raises the error, so the first frame fails and the
    // second shows that nothing is reported again.
    world->RunFrames(2);
    const Strings calls = Recorded();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].starts_with("log|【1.0.3机型PhoneX,游戏ID7】,LogException:UpdateBeat: ")) << calls[0];
    EXPECT_NE(calls[0].find("bad card index"), std::string::npos) << calls[0];
    EXPECT_EQ(ExceptionUtility::GameId(), 7);
}

TEST_F(ExceptionCaptureTest, ExceptionLoggedOnAnotherThreadReachesTheScriptsOnTheMainThread) {
    // Joining at once makes sure the exception has been logged before the next check, so an empty
    // list means it is waiting, not late.
    std::thread([] { engine::Debug::LogException(std::runtime_error("from a worker")); }).join();
    EXPECT_EQ(Recorded(), Strings{});  // not on the worker, not yet
    world->RunFrame();
    const Strings calls = Recorded();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].starts_with("log|【1.0.3机型PhoneX,游戏ID0】,LogException:from a worker|")) << calls[0];
}

TEST_F(ExceptionCaptureTest, FailingHandlerIsLoggedAsAnErrorAndDoesNotFeedBack) {
    Lua().CallFunction("Probe.Fail");
    engine::Debug::LogException(std::runtime_error("first"));
    // The first exception took the direct path; this one takes the path through the next frame, so
    // a failing handler is tried on both.
    std::thread([] { engine::Debug::LogException(std::runtime_error("second")); }).join();
    // One frame delivers the waiting exception; the others give a handler failure time to come
    // back as a new notification, if it could.
    world->RunFrames(3);
    // The handler notes its call before it fails, so both calls are counted.
    EXPECT_EQ(Recorded().size(), 2u);
    ASSERT_EQ(errorLines.size(), 2u);
    for (const auto& line : errorLines) {
        EXPECT_TRUE(line.starts_with("Game.OnLogException failed: ")) << line;
        EXPECT_NE(line.find("the handler fails too"), std::string::npos) << line;
    }
}

TEST_F(ExceptionCaptureTest, ExceptionEscapingAWorkerThreadReachesOnUnhandledException) {
    std::thread([] {
        // RunThreadTop has to catch the exception, because one that leaves a std::thread function
        // ends the process. Its name argument, "uploads", becomes the end of the title.
        engine::UncaughtExceptions::RunThreadTop("uploads", [] { throw std::runtime_error("disk full"); });
    }).join();
    EXPECT_EQ(Recorded(), Strings{});
    world->RunFrame();
    EXPECT_EQ(Recorded(), (Strings{"unhandled|【1.0.3机型PhoneX,游戏ID0】,UnhandledException:uploads|"
                                   "std::runtime_error: disk full"}));
}

TEST_F(ExceptionCaptureTest, EngineGoesSafelyWhileAnotherThreadKeepsFailing) {
    std::atomic<bool> stop{false};
    std::atomic<int> logged{0};
    std::thread worker([&] {
        while (!stop) {
            // Each round uses both routes, a logged exception and an uncaught one, before it is
            // counted.
            engine::Debug::LogException(std::runtime_error("again"));
            engine::UncaughtExceptions::Report("worker", std::make_exception_ptr(std::runtime_error("again")));
            ++logged;
        }
    });
    while (logged < 50) world->RunFrame();
    world->Shutdown();  // the capture unsubscribes; nothing is posted to the engine after it
    // Read after Shutdown has returned. With 120 here, the loop below waits for 170, so the worker
    // goes on failing for many rounds with the engine gone.
    const int after = logged;
    while (logged < after + 50) std::this_thread::yield();
    stop = true;
    worker.join();
    // There is no result to compare; the test passes by getting here without a crash or a hang.
    SUCCEED();
}

}  // namespace
