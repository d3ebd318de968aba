#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/testing/World.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/testing/TempDir.h"
#include "log/ConsoleAppender.h"
#include "log/ConsoleLogImp.h"
#include "log/FileAppender.h"
#include "log/FileLogImp.h"
#include "log/LogBase.h"
#include "log/LogFolderHelper.h"
#include "log/MultiLogImpl.h"
#include "log/OneLog.h"

// Stand-ins named like host classes, for the loggers' names.
class ExceptionUtility {};
namespace Thistlecombe {
class LogNameProbe {};
}  // namespace Thistlecombe

namespace {

// Records every event it is given, in order.
class RecordingAppender : public IAppender {
public:
    explicit RecordingAppender(std::vector<LoggingEvent>& events) : _events(events) {}
    void DoAppend(const LoggingEvent& loggingEvent) override { _events.push_back(loggingEvent); }

private:
    std::vector<LoggingEvent>& _events;
};

// A logger kind with two recording appenders, to watch what LogBase hands on.
class RecordingLog final : public LogBase {
public:
    RecordingLog(std::string name, std::vector<LoggingEvent>& first, std::vector<LoggingEvent>& second)
        : LogBase(std::move(name)), _first(first), _second(second) {
        InitAppender();
    }

protected:
    void InitAppender() override {
        AddAppender(std::make_unique<RecordingAppender>(_first));
        AddAppender(std::make_unique<RecordingAppender>(_second));
    }

private:
    std::vector<LoggingEvent>& _first;
    std::vector<LoggingEvent>& _second;
};

enum class Kind { Console, File };

std::vector<Kind> KindsOf(const ILog& log) {
    std::vector<Kind> kinds;
    for (const auto& appender : dynamic_cast<const LogBase&>(log).Appenders()) {
        if (dynamic_cast<const ConsoleAppender*>(appender.get())) kinds.push_back(Kind::Console);
        if (dynamic_cast<const FileAppender*>(appender.get())) kinds.push_back(Kind::File);
    }
    return kinds;
}

const std::string& NameOf(const ILog& log) { return dynamic_cast<const LogBase&>(log).Name(); }

// Every test starts before LogFolderHelper::Init, with the persistent folder in a temporary folder.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogFolderHelper::Reset();
        LogFolderHelper::SetPersistentDataPathProvider([path = _data.str()] { return path; });
        engine::Debug::SetEcho(false);
    }
    void TearDown() override {
        engine::Debug::SetEcho(true);
        LogFolderHelper::Reset();
        LogFolderHelper::SetPersistentDataPathProvider({});
    }

    std::string LogFolder() const { return _data.str() + "/Log/"; }

    engine::testing::TempDir _data;
};

TEST_F(LogTest, LookupsBuildTheirKindBeforeAndAfterTheFolderIsKnown) {
    using Lookup = std::shared_ptr<ILog> (*)(const std::string&);
    const struct {
        const char* name;
        Lookup lookup;
        std::vector<Kind> before;
        std::vector<Kind> after;
    } cases[] = {
        {"console", &OneLog::GetConsoleLog, {Kind::Console}, {Kind::Console}},
        {"file", &OneLog::GetFileLog, {}, {Kind::File}},
        {"multi", &OneLog::GetMultiLog, {Kind::Console}, {Kind::Console, Kind::File}},
        {"default",
         [](const std::string&) { return OneLog::DefaultLog(); },
         {Kind::Console},
         {Kind::Console, Kind::File}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogFolderHelper::Reset();
        const auto early = c.lookup("Probe");
        EXPECT_EQ(KindsOf(*early), c.before);
        LogFolderHelper::Init();
        const auto late = c.lookup("Probe");
        EXPECT_EQ(KindsOf(*late), c.after);
        // A logger built before the folder was known never gains a file appender.
        EXPECT_EQ(KindsOf(*early), c.before);
        for (const auto& appender : dynamic_cast<const LogBase&>(*late).Appenders()) {
            if (const auto* file = dynamic_cast<const FileAppender*>(appender.get())) {
                EXPECT_EQ(file->Folder(), LogFolder());
            }
        }
    }
}

TEST_F(LogTest, DefaultLogIsANewMultiLoggerNamedOneLogEachTime) {
    LogFolderHelper::Init();
    const auto first = OneLog::DefaultLog();
    const auto second = OneLog::DefaultLog();
    EXPECT_NE(first.get(), second.get());
    for (const auto& log : {first, second}) {
        EXPECT_NE(dynamic_cast<MultiLogImpl*>(log.get()), nullptr);
        EXPECT_EQ(NameOf(*log), "OneLog");
        EXPECT_EQ(KindsOf(*log), (std::vector<Kind>{Kind::Console, Kind::File}));
    }
    const auto& file =
        dynamic_cast<const FileAppender&>(*dynamic_cast<const LogBase&>(*first).Appenders()[1]);
    EXPECT_TRUE(file.Folder().ends_with("/Log/"));
}

TEST_F(LogTest, LoggersAreNamedByTheTypesFullName) {
    EXPECT_EQ(NameOf(*OneLog::GetConsoleLog<ExceptionUtility>()), "ExceptionUtility");
    EXPECT_EQ(NameOf(*OneLog::GetFileLog<ExceptionUtility>()), "ExceptionUtility");
    EXPECT_EQ(NameOf(*OneLog::GetMultiLog<Thistlecombe::LogNameProbe>()), "Thistlecombe.LogNameProbe");
    EXPECT_EQ(NameOf(*OneLog::GetMultiLog("VoiceService")), "VoiceService");
    EXPECT_NE(dynamic_cast<ConsoleLogImp*>(OneLog::GetConsoleLog<ExceptionUtility>().get()), nullptr);
    EXPECT_NE(dynamic_cast<FileLogImp*>(OneLog::GetFileLog<ExceptionUtility>().get()), nullptr);
    EXPECT_NE(dynamic_cast<MultiLogImpl*>(OneLog::GetMultiLog<ExceptionUtility>().get()), nullptr);
    EXPECT_NE(OneLog::GetConsoleLog<ExceptionUtility>().get(),
              OneLog::GetConsoleLog<ExceptionUtility>().get());
}

TEST_F(LogTest, EveryLevelBuildsOneEventForEachAppenderInOrder) {
    std::vector<LoggingEvent> first;
    std::vector<LoggingEvent> second;
    RecordingLog log("Recorder", first, second);
    const struct {
        void (LogBase::*operation)(const LogMessage&);
        LogMessage message;
        const char* text;
        LogLevel level;
    } cases[] = {
        {&LogBase::Debug, "plain text", "plain text", LogLevel::Debug},
        {&LogBase::Warning, std::string("中文消息"), "中文消息", LogLevel::Warning},
        {&LogBase::Error, 42, "42", LogLevel::Error},
        {&LogBase::Debug, -7LL, "-7", LogLevel::Debug},
        {&LogBase::Debug, 1.5, "1.5", LogLevel::Debug},
        {&LogBase::Debug, 2.0, "2", LogLevel::Debug},
        {&LogBase::Warning, true, "true", LogLevel::Warning},
        {&LogBase::Warning, false, "false", LogLevel::Warning},
        {&LogBase::Error, 'c', "c", LogLevel::Error},
        {&LogBase::Error, std::runtime_error("boom"), "boom", LogLevel::Error},
        {&LogBase::Error, std::optional<std::string>(""), "", LogLevel::Error},
    };
    for (const auto& c : cases) (log.*c.operation)(c.message);
    ASSERT_EQ(first.size(), std::size(cases));
    ASSERT_EQ(second.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        for (const auto* events : {&first, &second}) {
            EXPECT_EQ((*events)[i].Name(), "Recorder");
            EXPECT_EQ((*events)[i].Message(), cases[i].text);
            EXPECT_EQ((*events)[i].Level(), cases[i].level);
        }
    }
    EXPECT_EQ(static_cast<int>(LogLevel::Debug), 0);
    EXPECT_EQ(static_cast<int>(LogLevel::Warning), 1);
    EXPECT_EQ(static_cast<int>(LogLevel::Error), 2);
}

TEST_F(LogTest, AbsentMessageToALoggerIsAnError) {
    LogFolderHelper::Init();
    std::vector<LoggingEvent> first;
    std::vector<LoggingEvent> second;
    std::vector<std::shared_ptr<ILog>> logs = {OneLog::GetConsoleLog("A"), OneLog::GetFileLog("B"),
                                               OneLog::GetMultiLog("C"), OneLog::DefaultLog(),
                                               std::make_shared<RecordingLog>("D", first, second)};
    for (const auto& log : logs) {
        for (const LogMessage& absent :
             {LogMessage(), LogMessage(nullptr), LogMessage(static_cast<const char*>(nullptr)),
              LogMessage(std::optional<std::string>())}) {
            EXPECT_THROW(log->Debug(absent), std::invalid_argument);
            EXPECT_THROW(log->Warning(absent), std::invalid_argument);
            EXPECT_THROW(log->Error(absent), std::invalid_argument);
        }
    }
    EXPECT_TRUE(first.empty());
}

TEST_F(LogTest, FacadeAcceptsAnyMessageAndDoesNothing) {
    std::vector<engine::LogEntry> entries;
    engine::ScopedLogListener listener([&](const engine::LogEntry& entry) { entries.push_back(entry); });
    for (const LogMessage& message : {LogMessage(), LogMessage(nullptr), LogMessage("text"), LogMessage(3),
                                      LogMessage(std::string(1 << 20, 'x')), LogMessage("\xff\xfe")}) {
        EXPECT_NO_THROW(OneLog::Debug(message));
        EXPECT_NO_THROW(OneLog::Warning(message));
        EXPECT_NO_THROW(OneLog::Error(message));
    }
    EXPECT_TRUE(entries.empty());
}

TEST_F(LogTest, LoggingWritesNothingToTheLogFolder) {
    LogFolderHelper::Init();
    for (const auto& log : {OneLog::GetFileLog("F"), OneLog::GetMultiLog("M"), OneLog::DefaultLog()}) {
        log->Debug("one");
        log->Warning("two");
        log->Error("three");
    }
    EXPECT_FALSE(std::filesystem::exists(LogFolder()));
    EXPECT_TRUE(std::filesystem::is_empty(_data.path()));
}

TEST_F(LogTest, FolderIsAbsentUntilInitThenThePersistentFolderAndLog) {
    EXPECT_EQ(LogFolderHelper::Folder(), std::nullopt);
    EXPECT_EQ(LogFolderHelper::GetLogFolderPath(), LogFolder());
    std::vector<engine::LogEntry> entries;
    engine::ScopedLogListener listener([&](const engine::LogEntry& entry) { entries.push_back(entry); });
    LogFolderHelper::Init();
    EXPECT_EQ(LogFolderHelper::Folder(), LogFolder());
    EXPECT_TRUE(entries.empty());
}

TEST_F(LogTest, SecondInitReportsAnErrorAndKeepsTheSameFolder) {
    LogFolderHelper::Init();
    std::vector<engine::LogEntry> entries;
    engine::ScopedLogListener listener([&](const engine::LogEntry& entry) { entries.push_back(entry); });
    LogFolderHelper::Init();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, engine::LogType::Error);
    EXPECT_EQ(entries[0].condition, "LogFolderHelper 多次初化");
    EXPECT_EQ(LogFolderHelper::Folder(), LogFolder());
}

TEST_F(LogTest, DefaultPersistentFolderIsTheApplications) {
    engine::testing::World world(engine::RuntimePlatform::Android);
    LogFolderHelper::SetPersistentDataPathProvider({});
    EXPECT_EQ(LogFolderHelper::GetLogFolderPath(), engine::Application::persistentDataPath() + "/Log/");
    EXPECT_NE(LogFolderHelper::GetLogFolderPath().find("/Android/data/"), std::string::npos);
}

TEST_F(LogTest, LookupsFromManyThreadsAtOnce) {
    LogFolderHelper::Init();
    std::vector<std::thread> threads;
    std::vector<int> complete(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &complete] {
            for (int i = 0; i < 200; ++i) {
                const auto log = i % 2 ? OneLog::DefaultLog() : OneLog::GetMultiLog("Thread");
                if (KindsOf(*log) != std::vector<Kind>{Kind::Console, Kind::File}) return;
                if (KindsOf(*OneLog::GetConsoleLog("Thread")) != std::vector<Kind>{Kind::Console}) return;
                if (KindsOf(*OneLog::GetFileLog("Thread")) != std::vector<Kind>{Kind::File}) return;
                log->Debug(i);
                OneLog::Error(i);
            }
            complete[static_cast<std::size_t>(t)] = 1;
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(complete, std::vector<int>(8, 1));
}

}  // namespace
