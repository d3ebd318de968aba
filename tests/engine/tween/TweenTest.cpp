// Tweens on the scripted clock: a headless runner with frames of 1/8 second (exact in binary), so that
// every expected value below is exact.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/testing/World.h"
#include "tests/engine/core/EngineLogErrors.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using Log = std::vector<std::string>;

namespace {

// Fixture for one float target: the tweens from Linear read and write `value`, while `writes` and
// `events` record what they did. Values steps the clock and moves `frame`, so a label such as
// "step@4" names the fourth frame run through Values or Frames since `frame` was last zero.
class TweenTest : public EngineLogErrors {
protected:
    // This frame bypasses Values, so `frame` is still 0 when a test body starts and the first
    // frame a test runs is number 1.
    TweenTest() { clock.RunFrame(); }  // the first frame has no time before it

    engine::TweenManager& tweens() { return engine::TweenManager::Of(world.engine()); }
    // A linear tween of `value` to `end`, counting its writes and recording its callbacks.
    std::shared_ptr<Tween> Linear(float end, double duration) {
        // The getter and setter go through the fixture's `value`, so a test can change the start
        // value behind the tween's back, or reset it between cases.
        auto t = tweens().To<float>([this] { return value; },
                                    [this](float v) {
                                        value = v;
                                        ++writes;
                                    },
                                    end, duration);
        // The ease is set explicitly because a new tween takes the manager's default, OutQuad, and
        // the expected values rely on equal steps per frame.
        t->SetEase(Ease::Linear)
            .OnStepComplete([this] { events.push_back("step@" + std::to_string(frame)); })
            .OnComplete([this] { events.push_back("complete@" + std::to_string(frame)); })
            .OnKill([this] { events.push_back("kill@" + std::to_string(frame)); });
        return t;
    }
    // Runs `count` frames and gives the value after each.
    std::vector<float> Values(int count) {
        std::vector<float> seen;
        for (int i = 0; i < count; ++i) {
            // Counted before the frame runs, because the callbacks fire inside RunFrame and label
            // their events with the current number.
            ++frame;
            clock.RunFrame();
            seen.push_back(value);
        }
        return seen;
    }
    void Frames(int count) { Values(count); }

    engine::testing::World world;
    // Declared after `world`, since members are initialised in order and this one needs
    // world.engine().
    engine::HeadlessRunner clock{world.engine(), 0.125};
    float value = 0;
    int writes = 0;
    int frame = 0;
    Log events;
};

// At 1/8 second a frame the delay takes two frames and the duration eight, so the value moves by 8
// / 8 = 1 a frame. Frame 2 writes the start value 0, frame 3 writes 1 and frame 10 writes 8.
TEST_F(TweenTest, DelayThenDurationOnGameTime) {
    auto t = Linear(8, 1.0);
    t->SetDelay(0.25);
    EXPECT_EQ(Values(1), std::vector<float>{0});
    // The value alone could not show this: writing the start value 0 would leave it at 0 as well.
    EXPECT_EQ(writes, 0) << "nothing is written during the delay";
    EXPECT_FALSE(t->HasStarted());
    // The delay ends with the second frame: the start value is read and written.
    EXPECT_EQ(Values(9), (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // The final frame reports in a fixed order: the end of the loop, then completion, then the
    // kill.
    EXPECT_EQ(events, (Log{"step@10", "complete@10", "kill@10"}));
    // The manager has dropped the tween, but the shared pointer held here still answers questions
    // about its final state.
    EXPECT_FALSE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

// The delay ends with frame 1, which reads 6 as the start. The remaining 10 - 6 = 4 units over
// four frames give 7 and 8 on the next two. Had the start been read at creation, the values would
// run up from 0.
TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    auto t = Linear(10, 0.5);
    t->SetDelay(0.125);
    value = 6;  // changed after the tween was made, before it starts
    EXPECT_EQ(Values(3), (std::vector<float>{6, 7, 8}));
}

// A duration of 0.25 is two frames: the first writes 0.5 and the second writes 1. The eight frames
// after that must add neither a write nor an event.
TEST_F(TweenTest, CompletionIsCalledOnceAndTheTweenIsDropped) {
    auto t = Linear(1, 0.25);
    Frames(10);
    EXPECT_EQ(events, (Log{"step@2", "complete@2", "kill@2"}));
    EXPECT_EQ(writes, 2);
    // Neither a completing kill nor Play may revive the tween or repeat its callbacks, so both
    // counts below stay as they were.
    t->Kill(true);  // an ended tween stays ended
    t->Play();
    Frames(2);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(writes, 2);
}

// One loop setting with its expected course. The length of `values` also decides how many frames
// the case runs.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> values;  // after each frame: loops of 4 frames from 0 to 4
    Log events;
    bool activeAfter;
};

// With Restart, the frame that ends a loop already shows the start of the next one, so frame 4
// gives 0 and the end value 4 appears only after the last loop. Yoyo turns back, ending at 0 after
// two loops and at 4 after three. Incremental starts its second loop from 4 and ends at 8. The
// repeated last value in the finite cases shows that nothing is written after the end.
const LoopCase kLoopCases[] = {
    {"restart", 2, LoopType::Restart, {1, 2, 3, 0, 1, 2, 3, 4, 4}, {"step@4", "step@8", "complete@8", "kill@8"}, false},
    {"yoyo", 2, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0, 0}, {"step@4", "step@8", "complete@8", "kill@8"}, false},
    {"yoyo odd", 3, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 4},
     {"step@4", "step@8", "step@12", "complete@12", "kill@12"}, false},
    {"incremental", 2, LoopType::Incremental, {1, 2, 3, 4, 5, 6, 7, 8, 8},
     {"step@4", "step@8", "complete@8", "kill@8"}, false},
    {"endless restart", -1, LoopType::Restart, {1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0}, {"step@4", "step@8", "step@12"},
     true},
    {"endless yoyo", -1, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4}, {"step@4", "step@8", "step@12"}, true},
    {"zero is one", 0, LoopType::Restart, {1, 2, 3, 4, 4}, {"step@4", "complete@4", "kill@4"}, false},
};

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndEndless) {
    for (const auto& c : kLoopCases) {
        // Ends a tween left running by an endless case; otherwise it would go on writing `value`
        // during the next one.
        tweens().KillAll();
        value = 0;
        frame = 0;
        // OnKill(nullptr) removes the recorder that Linear installed, so neither the kill at
        // completion nor the one from KillAll is logged.
        Linear(4, 0.5)->OnKill(nullptr).SetLoops(c.loops, c.type);
        // Kill notices are left out: the loop above ends the endless cases.
        Log expected;
        // rfind with position 0 can match only at the start of the text, which makes this a prefix
        // test.
        for (const auto& e : c.events)
            if (e.rfind("kill@", 0) != 0) expected.push_back(e);
        events.clear();
        EXPECT_EQ(Values(static_cast<int>(c.values.size())), c.values) << c.name;
        EXPECT_EQ(events, expected) << c.name;
        EXPECT_EQ(tweens().ActiveCount(), c.activeAfter ? 1u : 0u) << c.name;
    }
}

// Each loop lasts half a normal frame, and the lengthened frame has time for four. Three loops
// therefore end inside it, each with its own step event, and completion follows once. An odd
// number of yoyo loops finishes at the end value 1.
TEST_F(TweenTest, AFrameLongerThanSeveralLoopsEndsEachOfThem) {
    auto t = Linear(1, 0.0625);
    t->SetLoops(3, LoopType::Yoyo);
    clock.AdvanceRealTime(0.125);  // the next frame lasts 0.25 s
    Frames(1);
    EXPECT_EQ(events, (Log{"step@1", "step@1", "step@1", "complete@1", "kill@1"}));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(t->CompletedLoops(), 3);
}

// Loops last two frames, so after seven frames three have ended, more than the new limit of two.
// The next step then finishes the tween at the place where two loops would have ended.
TEST_F(TweenTest, LoweringTheLoopsBelowThosePlayedEndsTheTweenAtItsNextStep) {
    auto t = Linear(4, 0.25);
    t->SetLoops(5, LoopType::Yoyo);
    Frames(7);  // three loops ended, the fourth half played
    t->SetLoops(2, LoopType::Yoyo);
    // Drops the step events of the first three loops, so that only what the lowered limit causes
    // is compared.
    events.clear();
    Frames(1);
    EXPECT_EQ(value, 0) << "the end of an even number of yoyo loops is the start value";
    // There is no step event, because the tween is cut off by the limit and not by a loop reaching
    // its end.
    EXPECT_EQ(events, (Log{"complete@8", "kill@8"}));
    // The count is brought down to the new limit, although three loops had been played.
    EXPECT_EQ(t->CompletedLoops(), 2);
}

// Without a duration, both loops end within the first frame. Each incremental loop adds 5, so the
// value goes from 0 through 5 to 10, and each loop still reports its step.
TEST_F(TweenTest, ZeroDurationEndsOnItsFirstFrame) {
    auto t = Linear(5, 0);
    t->SetLoops(2, LoopType::Incremental);
    Frames(1);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(events, (Log{"step@1", "step@1", "complete@1", "kill@1"}));
}

// One way of killing a tween from 0 to 8 that has a delay of one frame; `complete` is the argument
// given to Kill.
struct KillCase {
    const char* name;
    bool complete;
    int framesBefore;  // 1: during the delay
    float valueAfter;
    Log events;
};

// Three frames are one of delay and two of running, which puts the value at 2. A completing kill
// jumps to 8 even if the tween was still at its delay, and it reports completion without a step
// event.
const KillCase kKillCases[] = {
    {"kill while running", false, 3, 2, {"kill@3"}},
    {"kill with completion", true, 3, 8, {"complete@3", "kill@3"}},
    {"kill during the delay", false, 1, 0, {"kill@1"}},
    {"complete during the delay", true, 1, 8, {"complete@1", "kill@1"}},
};

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    for (const auto& c : kKillCases) {
        value = 0;
        frame = 0;
        writes = 0;
        events.clear();
        auto t = Linear(8, 1.0);
        t->SetDelay(0.125);
        Frames(c.framesBefore);
        t->Kill(c.complete);
        // Further frames after the kill show that it is final: no more writes and no second kill
        // event.
        Frames(3);
        EXPECT_EQ(value, c.valueAfter) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_FALSE(t->IsActive()) << c.name;
    }
}

// An endless tween has no last value to jump to. Kill(true) therefore leaves the value at 2, where
// two frames brought it, and reports only the kill.
TEST_F(TweenTest, KillWithCompletionOfAnEndlessTweenJustEnds) {
    auto t = Linear(8, 1.0);
    t->SetLoops(-1);
    Frames(2);
    t->Kill(true);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(events, Log{"kill@2"});
}

// Paused frames use up neither delay nor duration. Frame 1 takes half the delay, frames 2 to 4 are
// paused, and frame 5 ends the delay. After the second pause, frames 12 to 17 play the last six
// steps, hence the events at 17.
TEST_F(TweenTest, PauseHoldsTheTweenAndPlayResumesIt) {
    auto t = Linear(8, 1.0);
    t->SetDelay(0.25);
    Frames(1);
    t->Pause();  // in the delay
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(Values(3), (std::vector<float>{0, 0, 0}));
    t->Play();
    EXPECT_EQ(Values(3), (std::vector<float>{0, 1, 2}));
    t->Pause();  // while running
    EXPECT_EQ(Values(4), (std::vector<float>{2, 2, 2, 2}));
    // Two running frames of 0.125; the delay and the paused frames are not counted.
    EXPECT_DOUBLE_EQ(t->Elapsed(), 0.25);
    t->Play();
    EXPECT_EQ(Values(6), (std::vector<float>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(events, (Log{"step@17", "complete@17", "kill@17"}));
}

// The scaled tween moves by 8 x 0.125 x scale each frame: 0.5 at half speed, nothing at 0 and 2 at
// double speed. The unscaled one moves by 1 each frame throughout.
TEST_F(TweenTest, TimeScaleSlowsGameTimeTweensButNotUnscaledOnes) {
    float unscaled = 0;
    auto scaledTween = Linear(8, 1.0);
    auto unscaledTween = tweens().To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 8.0f, 1.0);
    unscaledTween->SetEase(Ease::Linear).SetIgnoreTimeScale();
    engine::Time::SetTimeScale(0.5);
    EXPECT_EQ(Values(2), (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(unscaled, 2);
    engine::Time::SetTimeScale(0);
    Frames(2);
    EXPECT_EQ(value, 1) << "game time stands still";
    EXPECT_EQ(unscaled, 4);
    engine::Time::SetTimeScale(2);
    Frames(1);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(unscaled, 5);
}

TEST_F(TweenTest, EaseShapesTheValue) {
    auto t = Linear(100, 1.0);
    t->SetEase(Ease::InQuad);
    // InQuad squares the progress: after frame 3 it is 3/8, so the value is 100 x 9/64, and
    // halfway it is a quarter of 100.
    EXPECT_EQ(Values(4), (std::vector<float>{100.0f / 64, 100.0f / 16, 100.0f * 9 / 64, 25}));
    EXPECT_EQ(tweens().DefaultEase(), Ease::OutQuad);
    // Null accessors are enough here because the test runs no further frame that would use them.
    EXPECT_EQ(tweens().To<float>(nullptr, nullptr, 1.0f, 1.0)->GetEase(), Ease::OutQuad);
    tweens().SetDefaultEase(Ease::InBounce);
    EXPECT_EQ(tweens().To<float>(nullptr, nullptr, 1.0f, 1.0)->GetEase(), Ease::InBounce);
}

// Each step is 5/8, and the exact ties decide the rule: 2.5 goes to 2 and 3.5 goes to 4, while
// -2.5 goes to -2. Rounding halves up would give 3 for the first, and rounding them down would
// give 3 for the second.
TEST_F(TweenTest, IntegersRoundHalfToEven) {
    struct Case {
        int from, to;
        std::vector<int> values;  // linear over eight frames
    };
    const Case cases[] = {
        {0, 5, {1, 1, 2, 2, 3, 4, 4, 5}},    // 0.625 1.25 1.875 2.5 3.125 3.75 4.375 5
        {1, 6, {2, 2, 3, 4, 4, 5, 5, 6}},    // 1.625 2.25 2.875 3.5 4.125 4.75 5.375 6
        {0, -5, {-1, -1, -2, -2, -3, -4, -4, -5}},
    };
    for (const auto& c : cases) {
        int current = c.from;
        tweens().To<int>([&] { return current; }, [&](int v) { current = v; }, c.to, 1.0)->SetEase(Ease::Linear);
        std::vector<int> seen;
        // Eight frames are the full second, so the tween has ended before `current`, which it
        // holds by reference, goes out of scope.
        for (int i = 0; i < 8; ++i) {
            clock.RunFrame();
            seen.push_back(current);
        }
        EXPECT_EQ(seen, c.values) << c.from << " to " << c.to;
    }
}

TEST_F(TweenTest, VectorsAndColoursInterpolateEachComponent) {
    engine::Vector2 v2{0, 10};
    engine::Vector3 v3{1, 2, 3};
    engine::Color colour{0, 1, 0.5f, 0};
    auto linear = [](const std::shared_ptr<Tween>& t) { t->SetEase(Ease::Linear); };
    linear(tweens().To<engine::Vector2>([&] { return v2; }, [&](engine::Vector2 v) { v2 = v; }, {8, -6}, 1.0));
    linear(tweens().To<engine::Vector3>([&] { return v3; }, [&](engine::Vector3 v) { v3 = v; }, {5, -2, 3}, 1.0));
    linear(tweens().To<engine::Color>([&] { return colour; }, [&](engine::Color c) { colour = c; },
                                      {1, 0, 0.5f, 1}, 1.0));
    Frames(2);  // a quarter of the way
    // For example, x goes from 0 towards 8 and has reached 2, while y goes from 10 towards -6 and
    // has covered 4 of its 16 units.
    EXPECT_EQ(v2, (engine::Vector2{2, 6}));
    EXPECT_EQ(v3, (engine::Vector3{2, 1, 3}));
    EXPECT_EQ(colour, (engine::Color{0.25f, 0.75f, 0.5f, 0.25f}));
    Frames(6);
    EXPECT_EQ(v2, (engine::Vector2{8, -6}));
    EXPECT_EQ(v3, (engine::Vector3{5, -2, 3}));
    EXPECT_EQ(colour, (engine::Color{1, 0, 0.5f, 1}));
}

TEST_F(TweenTest, BadSettingsAreRefusedWithAClearError) {
    EXPECT_THROW(tweens().To<float>(nullptr, nullptr, 1.0f, -1.0), std::invalid_argument);
    // NaN needs its own case, because a plain test for less than zero is false for it.
    EXPECT_THROW(tweens().To<float>(nullptr, nullptr, 1.0f, std::nan("")), std::invalid_argument);
    auto t = Linear(1, 1.0);
    try {
        t->SetDelay(-0.5);
        ADD_FAILURE() << "a negative delay was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("delay"), std::string::npos) << e.what();
    }
    EXPECT_THROW(t->SetDelay(INFINITY), std::invalid_argument);
    // -1 is the one negative count with a meaning, endless, so the first refused value is -2.
    EXPECT_THROW(t->SetLoops(-2), std::invalid_argument);
    EXPECT_EQ(t->Delay(), 0) << "a refused setting changes nothing";
    EXPECT_EQ(t->Loops(), 1);
    // The tween still runs its eight frames to the end after the refused calls.
    EXPECT_EQ(Values(8).back(), 1);
}

// The update callback throws in each of the four frames, giving four log entries, yet its tween
// still reaches 4 and reports completion. The second tween shows that others in the same frames
// are not held up.
TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheTweensRunOn) {
    auto t = Linear(4, 0.5);
    t->OnUpdate([] { throw std::runtime_error("update failed"); });
    float other = 0;
    tweens().To<float>([&] { return other; }, [&](float v) { other = v; }, 4.0f, 0.5)->SetEase(Ease::Linear);
    EXPECT_EQ(Values(4), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(other, 4);
    EXPECT_EQ(exceptions, Log(4, "update failed"));
    EXPECT_EQ(events, (Log{"step@4", "complete@4", "kill@4"}));
}

// Unlike a throwing callback, a throwing setter stops its tween. Ten frames leave a single log
// entry, because the tween is dropped after the first failed write, and it does not count as
// completed.
TEST_F(TweenTest, AThrowingSetterIsLoggedOnceAndEndsItsTween) {
    auto t = tweens().To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("cannot write"); }, 1.0f, 1.0);
    bool completed = false;
    t->OnComplete([&] { completed = true; });
    Frames(10);
    EXPECT_EQ(exceptions, Log{"cannot write"});
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(completed);
}

}  // namespace
