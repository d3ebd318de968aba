#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"

using engine::Debug;
using engine::LogEntry;

namespace {

// Keeps the terminal quiet for the threads' entries; restores the echo afterwards.
class LogListenerTest : public ::testing::Test {
protected:
    LogListenerTest() { Debug::SetEcho(false); }
    ~LogListenerTest() override { Debug::SetEcho(true); }
};

// Threads that log until stopped, each entry naming its thread.
class Loggers {
public:
    explicit Loggers(int count) {
        for (int t = 0; t < count; ++t)
            _threads.emplace_back([this, t] {
                for (int i = 0; !_stop.load(); ++i) Debug::Log("thread " + std::to_string(t) + " entry " + std::to_string(i));
            });
    }
    ~Loggers() {
        _stop = true;
        for (auto& thread : _threads) thread.join();
    }

private:
    std::atomic<bool> _stop{false};
    std::vector<std::thread> _threads;
};

// Ways to unsubscribe: both must wait for calls in progress on other threads.
struct Unsubscribe {
    const char* name;
    // Subscribes `listener` and returns what ends the subscription.
    std::function<std::function<void()>(Debug::Listener)> subscribe;
};

const Unsubscribe unsubscribeCases[] = {
    {"RemoveLogListener",
     [](Debug::Listener listener) -> std::function<void()> {
         const int token = Debug::AddLogListener(std::move(listener));
         return [token] { Debug::RemoveLogListener(token); };
     }},
    {"ScopedLogListener",
     [](Debug::Listener listener) -> std::function<void()> {
         auto scoped = std::make_shared<std::unique_ptr<engine::ScopedLogListener>>(
             std::make_unique<engine::ScopedLogListener>(std::move(listener)));
         return [scoped] { scoped->reset(); };
     }},
};

}  // namespace

TEST_F(LogListenerTest, UnsubscribingWaitsForACallInProgressOnAnotherThread) {
    for (const auto& c : unsubscribeCases) {
        SCOPED_TRACE(c.name);
        std::mutex mutex;
        std::condition_variable changed;
        bool inside = false;
        bool unsubscribed = false;
        bool unsubscribedWhileInside = false;
        auto unsubscribe = c.subscribe([&](const LogEntry& entry) {
            if (entry.condition != "slow") return;
            std::unique_lock lock(mutex);
            inside = true;
            changed.notify_all();
            // Give an unsubscribe that does not wait the time to return while this call goes on.
            changed.wait_for(lock, std::chrono::milliseconds(100), [&] { return unsubscribed; });
            unsubscribedWhileInside = unsubscribed;
        });
        std::thread logger([] { Debug::Log("slow"); });
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return inside; });
        }
        unsubscribe();
        {
            std::lock_guard lock(mutex);
            unsubscribed = true;
            changed.notify_all();
        }
        logger.join();
        EXPECT_FALSE(unsubscribedWhileInside);
    }
}

TEST_F(LogListenerTest, ListenerIsNeverInsideOnceRemoveReturned) {
    // Each round's listener marks its owner gone right after unsubscribing, while other threads log all
    // the time; a listener still inside (or entered) after that sees the mark. The owners stay
    // allocated to the end, so a failure shows as a count rather than as a use after free.
    struct Owner {
        std::atomic<bool> gone{false};
    };
    std::vector<std::unique_ptr<Owner>> owners;
    std::atomic<int> callsAfterRemoval{0};
    {
        Loggers loggers(4);
        for (int round = 0; round < 200; ++round) {
            owners.push_back(std::make_unique<Owner>());
            Owner* owner = owners.back().get();
            const int token = Debug::AddLogListener([owner, &callsAfterRemoval](const LogEntry&) {
                std::this_thread::yield();
                if (owner->gone.load()) ++callsAfterRemoval;
            });
            std::this_thread::yield();
            Debug::RemoveLogListener(token);
            owner->gone = true;
        }
    }
    EXPECT_EQ(callsAfterRemoval.load(), 0);
}

TEST_F(LogListenerTest, ListenerThatRemovesItselfIsNotCalledAgain) {
    int calls = 0;
    int token = 0;
    token = Debug::AddLogListener([&](const LogEntry&) {
        ++calls;
        Debug::RemoveLogListener(token);
    });
    Debug::Log("first");
    Debug::Log("second");
    EXPECT_EQ(calls, 1);
}

TEST_F(LogListenerTest, ScopedListenerDestroyedFromInsideItsOwnCall) {
    std::vector<std::string> seen;
    std::unique_ptr<engine::ScopedLogListener> scoped;
    scoped = std::make_unique<engine::ScopedLogListener>([&](const LogEntry& entry) {
        seen.push_back(entry.condition);
        scoped.reset();
    });
    Debug::Log("one");
    Debug::Log("two");
    EXPECT_EQ(seen, (std::vector<std::string>{"one"}));
}

TEST_F(LogListenerTest, EntryLoggedByAListenerReachesTheOthersNotItself) {
    std::vector<std::string> first, second;
    engine::ScopedLogListener logging([&](const LogEntry& entry) {
        first.push_back(entry.condition);
        Debug::Log("echo of " + entry.condition);
    });
    engine::ScopedLogListener watching([&](const LogEntry& entry) { second.push_back(entry.condition); });
    Debug::Log("entry");
    EXPECT_EQ(first, (std::vector<std::string>{"entry"}));
    EXPECT_EQ(second, (std::vector<std::string>{"echo of entry", "entry"}));
}

TEST_F(LogListenerTest, ListenersAddedAndRemovedWhileThreadsLog) {
    // Every thread's entries reach a listener that stays subscribed throughout, in each thread's order.
    std::mutex mutex;
    std::vector<std::vector<int>> seen(4);
    engine::ScopedLogListener steady([&](const LogEntry& entry) {
        int thread = 0, index = 0;
        if (std::sscanf(entry.condition.c_str(), "worker %d %d", &thread, &index) != 2) return;
        std::lock_guard lock(mutex);
        seen[static_cast<std::size_t>(thread)].push_back(index);
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < 500; ++i) Debug::Log("worker " + std::to_string(t) + " " + std::to_string(i));
        });
    for (int round = 0; round < 100; ++round) {
        engine::ScopedLogListener passing([](const LogEntry&) {});
        std::this_thread::yield();
    }
    for (auto& worker : workers) worker.join();
    std::vector<int> expected(500);
    for (int i = 0; i < 500; ++i) expected[static_cast<std::size_t>(i)] = i;
    for (const auto& list : seen) EXPECT_EQ(list, expected);
}

namespace {

// Whatever the size of what is logged, an entry stays within the bound and says how long it was; a
// multi-byte character is never cut in two.
TEST(DebugLog, LongMessagesAreCutAndSayHowLongTheyWere) {
    std::vector<engine::LogEntry> seen;
    const bool echo = engine::Debug::Echo();
    engine::Debug::SetEcho(false);
    {
        engine::ScopedLogListener listen([&](const engine::LogEntry& e) { seen.push_back(e); });
        const std::string huge(64u << 20, 'n');
        engine::Debug::LogWarning("lua function '" + huge + "' does not exist");
        engine::Debug::Log(huge);
        engine::Debug::LogError(std::string(engine::Debug::kMaxMessageBytes - 49, 'a') + "\xe4\xbd\xa0" + std::string(100, 't'));
        engine::Debug::LogException(std::runtime_error(huge));
        engine::Debug::Log("short");
    }
    engine::Debug::SetEcho(echo);
    ASSERT_EQ(seen.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(seen[i].condition.size(), engine::Debug::kMaxMessageBytes);
        EXPECT_NE(seen[i].condition.find("(cut: "), std::string::npos);
    }
    EXPECT_TRUE(seen[0].condition.starts_with("lua function 'nnn"));
    const std::string tail = seen[0].condition.substr(seen[0].condition.size() - 60);
    EXPECT_TRUE(tail.ends_with("(cut: " + std::to_string((64u << 20) + 30) + " bytes in all)")) << tail;
    // The three-byte character straddling the bound is left out whole.
    EXPECT_TRUE(seen[2].condition.starts_with(std::string(engine::Debug::kMaxMessageBytes - 49, 'a') + "... (cut: "));
    EXPECT_EQ(seen[4].condition, "short");
}

}  // namespace
