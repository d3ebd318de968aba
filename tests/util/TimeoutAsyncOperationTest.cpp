#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "tests/util/WallClockFixture.h"
#include "util/TimeoutAsyncOperation.h"

namespace {

// An operation that the test completes by hand.
class FlagOperation : public engine::AsyncOperation {
public:
    bool isDone() const override { return done; }
    bool done = false;
};

class TimeoutAsyncOperationTest : public WallClockFixture {
protected:
    void SetUp() override { engine::WallClock::SetSeconds(1000.9); }
};

struct Check {
    double now;  // wall clock seconds at the check
    bool operationDone;
    bool waitOver;  // IsDone()
    bool isTimeout;
};

struct Scenario {
    const char* name;
    int timeout;
    std::vector<Check> checks;
};

TEST_F(TimeoutAsyncOperationTest, WaitEndsOnCompletionOrAtTheWholeSecondDeadline) {
    // Made at 1000.9: both readings are cut to whole seconds, so a 5-second limit ends at 1005.0.
    const Scenario scenarios[] = {
        {"times out at the next whole second after x + 4",
         5,
         {{1000.9, false, false, false},
          {1003.5, false, false, false},
          {1004.999, false, false, false},
          {1005.0, false, true, true},
          {1009.0, false, true, true}}},
        {"completion before the deadline", 5, {{1001.0, false, false, false}, {1002.0, true, true, false}}},
        {"completion in the same frame as the deadline counts as finished",
         5,
         {{1004.5, false, false, false}, {1005.0, true, true, false}}},
        {"a timeout of zero ends at the first check", 0, {{1000.9, false, true, true}}},
        {"a negative timeout ends at the first check", -3, {{1000.9, false, true, true}}},
        {"a done operation wins even with a zero timeout", 0, {{1000.9, true, true, false}}},
        {"no cancellation: a late completion turns the result round",
         1,
         {{1001.0, false, true, true}, {1002.0, true, true, false}}},
        {"a clock that goes back keeps waiting",
         2,
         {{990.0, false, false, false}, {1002.0, false, true, true}}},
    };
    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        engine::WallClock::SetSeconds(1000.9);
        auto operation = std::make_shared<FlagOperation>();
        TimeoutAsyncOperation wait(operation, scenario.timeout);
        EXPECT_FALSE(wait.IsTimeout());
        EXPECT_EQ(wait.BeginTime(), 1000);
        for (const auto& check : scenario.checks) {
            engine::WallClock::SetSeconds(check.now);
            operation->done = check.operationDone;
            EXPECT_EQ(wait.IsDone(), check.waitOver) << "at " << check.now;
            EXPECT_EQ(wait.IsTimeout(), check.isTimeout) << "at " << check.now;
            EXPECT_EQ(operation->done, check.operationDone);
        }
    }
}

TEST_F(TimeoutAsyncOperationTest, RoutineProtocolsAreTheNegationOfIsDone) {
    FlagOperation operation;
    TimeoutAsyncOperation wait(operation, 3);
    EXPECT_EQ(&wait.AsyncOperation(), &operation);
    EXPECT_TRUE(wait.keepWaiting());
    EXPECT_TRUE(wait.MoveNext());
    EXPECT_EQ(wait.Current(), nullptr);
    wait.Reset();
    engine::WallClock::SetSeconds(1003.0);
    EXPECT_FALSE(wait.keepWaiting());
    EXPECT_FALSE(wait.MoveNext());
    EXPECT_TRUE(wait.IsTimeout());
}

TEST_F(TimeoutAsyncOperationTest, SharedOperationStaysAliveWithTheWrapper) {
    auto operation = std::make_shared<FlagOperation>();
    std::weak_ptr<FlagOperation> watch = operation;
    TimeoutAsyncOperation wait(operation, 5);
    operation.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_FALSE(wait.IsDone());
}

TEST_F(TimeoutAsyncOperationTest, NullOperationIsRejected) {
    EXPECT_THROW(TimeoutAsyncOperation(std::shared_ptr<engine::AsyncOperation>(), 5), std::invalid_argument);
}

TEST_F(TimeoutAsyncOperationTest, TimesBeyond2038DoNotOverflow) {
    engine::WallClock::SetSeconds(4102444800.5);  // 2100-01-01
    FlagOperation operation;
    TimeoutAsyncOperation wait(operation, 10);
    EXPECT_EQ(wait.BeginTime(), 4102444800);
    engine::WallClock::SetSeconds(4102444809.9);
    EXPECT_FALSE(wait.IsDone());
    engine::WallClock::SetSeconds(4102444810.0);
    EXPECT_TRUE(wait.IsDone());
    EXPECT_TRUE(wait.IsTimeout());
}

}  // namespace
