// The running tweens of an engine: callbacks that end or make tweens while tweens advance, and ending
// every tween of one target.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/testing/World.h"

using engine::Ease;
using engine::Tween;
using Log = std::vector<std::string>;

namespace {

class TweenManagerTest : public ::testing::Test {
protected:
    // Runs one frame before a test makes its tweens, so the frames counted in the tests start
    // after it. The members are already built when this body runs, although they are declared
    // below.
    TweenManagerTest() { clock.RunFrame(); }

    engine::TweenManager& tweens() { return engine::TweenManager::Of(world.engine()); }
    // A linear tween of `slot` from 0 to `end`, logging "<name>=<value>" on each write.
    std::shared_ptr<Tween> Named(const std::string& name, float& slot, float end = 4, double duration = 0.5) {
        // With the defaults a tween moves 4 in 0.5 seconds, which is 1 for each frame of 0.125, so
        // the logged values are whole numbers. The slot is captured by reference and must outlive
        // the tween.
        auto t = tweens().To<float>([&slot] { return slot; },
                                    [this, name, &slot](float v) {
                                        slot = v;
                                        log.push_back(name + "=" + std::to_string(static_cast<int>(v)));
                                    },
                                    end, duration);
        t->SetEase(Ease::Linear);
        return t;
    }

    engine::testing::World world;
    // Declared after world because it is built from the world's engine. The step of 0.125 is exact
    // in binary, so adding frames up brings no rounding error.
    engine::HeadlessRunner clock{world.engine(), 0.125};
    float a = 0, b = 0, c = 0;
    Log log;
};

TEST_F(TweenManagerTest, TweensAdvanceInTheOrderTheyWereMade) {
    Named("a", a);
    Named("b", b);
    clock.RunFrame();
    EXPECT_EQ(log, (Log{"a=1", "b=1"}));
}

TEST_F(TweenManagerTest, ACallbackKillingALaterTweenStopsItInTheSameFrame) {
    // Declared ahead of both tweens because the callback of the first refers to the second, which
    // must be made later to come after it in the frame.
    auto later = std::shared_ptr<Tween>();
    Named("a", a)->OnUpdate([&] {
        if (a == 2) later->Kill();
    });
    later = Named("b", b);
    clock.RunFrames(4);
    // In the second frame "a" reaches 2 and kills "b" before its turn, so "b=2" is missing.
    EXPECT_EQ(log, (Log{"a=1", "b=1", "a=2", "a=3", "a=4"}));
    EXPECT_FALSE(later->IsActive());
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, ATweenKillingItselfInItsUpdateNeverCompletes) {
    int completions = 0, kills = 0;
    std::shared_ptr<Tween> self = Named("a", a, 4, 0.125);  // ends in its first frame
    // One frame covers the whole duration, so the update and the end fall together. The kill made
    // in the update must win: no completion, and just one kill callback.
    self->OnUpdate([&] { self->Kill(); }).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    clock.RunFrames(3);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    self.reset();  // the callbacks held `self`; nothing leaks when the test lets go
}

TEST_F(TweenManagerTest, ATweenMadeInACallbackFirstMovesInTheNextFrame) {
    // At 0.25 seconds "a" completes in the second frame. "b" is made during that frame but writes
    // its first value in the third.
    Named("a", a, 4, 0.25)->OnComplete([&] { Named("b", b); });
    clock.RunFrames(3);
    EXPECT_EQ(log, (Log{"a=2", "a=4", "b=1"}));
}

TEST_F(TweenManagerTest, KillingEveryTweenFromACallbackIsSafe) {
    // The callback kills its own tween and "b", which has not moved yet, then adds "c" while the
    // manager is still going through the frame. "c" must survive the KillAll made before it.
    Named("a", a)->OnUpdate([&] {
        tweens().KillAll();
        Named("c", c);
    });
    Named("b", b);
    clock.RunFrames(2);
    EXPECT_EQ(log, (Log{"a=1", "c=1"}));
    EXPECT_EQ(tweens().ActiveCount(), 1u);
}

TEST_F(TweenManagerTest, KillByTargetEndsOnlyThatTargetsTweens) {
    auto& first = world.engine().CreateGameObject("first");
    auto& second = world.engine().CreateGameObject("second");
    Named("a", a)->SetTarget(first);
    Named("b", b)->SetTarget(first);
    Named("c", c)->SetTarget(second);
    clock.RunFrame();
    EXPECT_EQ(tweens().TweensOf(first).size(), 2u);
    // The result is the number of tweens ended, so repeating the call gives 0.
    EXPECT_EQ(engine::Tweens::Kill(first), 2);
    EXPECT_EQ(tweens().TweensOf(first).size(), 0u);
    EXPECT_EQ(engine::Tweens::Kill(first), 0);
    clock.RunFrame();
    EXPECT_EQ(a, 1) << "killed without completing: the value stays where it was";
    EXPECT_EQ(c, 2);
    EXPECT_EQ(engine::Tweens::TotalActiveTweens(), 1);
}

TEST_F(TweenManagerTest, KillByTargetWithCompletionJumpsToTheEnd) {
    auto& target = world.engine().CreateGameObject("target");
    int completions = 0;
    Named("a", a)->SetTarget(target).OnComplete([&] { ++completions; });
    // The delay of one second is far from over after one frame, yet completing still takes "b"
    // straight to its end value of 8.
    Named("b", b, 8)->SetTarget(target).SetDelay(1);
    clock.RunFrame();
    EXPECT_EQ(tweens().Kill(target, true), 2);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 8);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, ATweenMadeByAKillCallbackForTheSameTargetRuns) {
    auto& target = world.engine().CreateGameObject("target");
    // The kill callback adds a tween to the target that is being cleared. Only the original counts
    // in the result of 1, and the new one is left to run.
    Named("a", a)->SetTarget(target).OnKill([&] { Named("b", b)->SetTarget(target); });
    EXPECT_EQ(tweens().Kill(target), 1);
    clock.RunFrame();
    EXPECT_EQ(log, Log{"b=1"});
}

TEST_F(TweenManagerTest, DestroyingTheEngineDropsRunningTweens) {
    auto t = Named("a", a);
    world.Shutdown();
    EXPECT_TRUE(t->IsActive()) << "the script's reference outlives the engine";
    // The tween is still held here after the shutdown, so Kill has to work without a running
    // engine.
    t->Kill();
    EXPECT_FALSE(t->IsActive());
}

}  // namespace
