#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/UncaughtExceptions.h"

using engine::UncaughtException;
using engine::UncaughtExceptions;

namespace {

struct Recorder {
    Recorder()
        : token(UncaughtExceptions::AddHandler([this](const UncaughtException& e) {
              std::lock_guard lock(mutex);
              seen.push_back(e);
          })) {}
    ~Recorder() { UncaughtExceptions::RemoveHandler(token); }
    std::mutex mutex;
    std::vector<UncaughtException> seen;
    int token;
};

struct DiskFull : std::runtime_error {
    DiskFull() : std::runtime_error("disk full") {}
};

TEST(UncaughtExceptions, ThreadTopReportsOnTheFailingThreadWithTypeAndMessage) {
    Recorder recorder;
    std::thread::id failing;
    bool returned = true;
    std::thread([&] {
        failing = std::this_thread::get_id();
        returned = UncaughtExceptions::RunThreadTop("uploads", [] { throw DiskFull(); });
    }).join();
    EXPECT_FALSE(returned);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].threadName, "uploads");
    EXPECT_TRUE(recorder.seen[0].text.starts_with("(anonymous namespace)::DiskFull: disk full\n")) << recorder.seen[0].text;
    EXPECT_FALSE(recorder.seen[0].terminating);
    EXPECT_TRUE(UncaughtExceptions::RunThreadTop("quiet", [] {}));
    EXPECT_EQ(recorder.seen.size(), 1u);
}

TEST(UncaughtExceptions, NonStandardExceptionIsNamedByItsType) {
    Recorder recorder;
    UncaughtExceptions::RunThreadTop("worker", [] { throw 42; });
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_TRUE(recorder.seen[0].text.starts_with("int\n")) << recorder.seen[0].text;
}

TEST(UncaughtExceptions, RemovedHandlerHearsNothingAndFailingHandlerDoesNotStopTheOthers) {
    const int failing = UncaughtExceptions::AddHandler([](const UncaughtException&) { throw std::logic_error("x"); });
    Recorder recorder;
    int removedCalls = 0;
    const int removed = UncaughtExceptions::AddHandler([&](const UncaughtException&) { ++removedCalls; });
    UncaughtExceptions::RemoveHandler(removed);
    UncaughtExceptions::Report("worker", std::make_exception_ptr(std::runtime_error("boom")));
    UncaughtExceptions::RemoveHandler(failing);
    EXPECT_EQ(removedCalls, 0);
    EXPECT_EQ(recorder.seen.size(), 1u);
}

TEST(UncaughtExceptions, RemovingWaitsForAHandlerInProgressOnAnotherThread) {
    std::atomic<bool> inside{false}, release{false}, finished{false};
    const int token = UncaughtExceptions::AddHandler([&](const UncaughtException&) {
        inside = true;
        while (!release) std::this_thread::yield();
        finished = true;
    });
    std::thread worker([] { UncaughtExceptions::Report("worker", std::make_exception_ptr(std::runtime_error("x"))); });
    while (!inside) std::this_thread::yield();
    std::thread remover([&] { UncaughtExceptions::RemoveHandler(token); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(finished);
    release = true;
    remover.join();
    EXPECT_TRUE(finished);
    worker.join();
}

TEST(UncaughtExceptionsDeathTest, TerminateTellsTheHandlersBeforeTheProcessEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            UncaughtExceptions::InstallTerminateHandler();
            UncaughtExceptions::AddHandler([](const UncaughtException& e) {
                std::fprintf(stderr, "handler heard %s (terminating %d)\n", e.threadName.c_str(), e.terminating ? 1 : 0);
            });
            std::thread([] {
                pthread_setname_np(pthread_self(), "doomed");
                throw std::runtime_error("nobody catches this");
            }).join();
        },
        "terminate on doomed: std::runtime_error: nobody catches this(.|\n)*handler heard doomed \\(terminating 1\\)");
}

}  // namespace
