// Ready-made tweens of transforms, UI rectangles and graphics, and what happens to a tween whose target
// is destroyed while it runs (run under the address sanitizer, a write into the destroyed object would
// be caught).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/ui/Image.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/testing/World.h"
#include "engine/tween/TweenManager.h"

using engine::Color;
using engine::Ease;
using engine::TweenShortcuts;
using engine::Vector2;
using engine::Vector3;
using Log = std::vector<std::string>;

namespace {

// The clock advances 0.125 s a frame, so a one-second tween takes 8 frames and stands exactly half
// way after 4. The step is a power of two, which keeps the sums of time free of rounding.
class TweenShortcutsTest : public ::testing::Test {
protected:
    // Linear easing makes the value at half time the plain mean of start and end, which the
    // expected values below rely on.
    TweenShortcutsTest() {
        clock.RunFrame();
        engine::TweenManager::Of(world.engine()).SetDefaultEase(Ease::Linear);
    }
    // The last argument asks for a RectTransform in place of a plain Transform, and Rect() depends
    // on it.
    engine::GameObject& Ui(const std::string& name, engine::Transform* parent = nullptr) {
        return world.engine().CreateGameObject(name, parent, true);
    }
    // An unchecked cast, valid for objects made by Ui().
    engine::RectTransform& Rect(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.transform()); }

    // Must stay above the clock, which is built from this world's engine: members are constructed
    // in the order of their declaration.
    engine::testing::World world;
    engine::HeadlessRunner clock{world.engine(), 0.125};
};

// The cases share one item and run in order, each starting from where the ones before left it.
// Reordering them changes the halfway values.
TEST_F(TweenShortcutsTest, EachShortcutTweensItsField) {
    auto& parent = Ui("parent");
    // Sets world and local position apart. The item starts at world (100, 0, 0), so moving to
    // (120, 40, 0) passes (110, 20, 0) and ends at local (20, 40, 0); LocalMove to (0, 0, 8) then
    // passes (10, 20, 4).
    parent.transform().localPosition = {100, 0, 0};
    auto& go = Ui("item", &parent.transform());
    auto& rect = Rect(go);
    auto& image = go.AddComponent<engine::Image>();
    rect.SetSizeDelta({10, 10});
    image.color = {0, 0, 0, 0};

    // Reading as text lets vectors and colours go through one table.
    struct Case {
        const char* name;
        std::function<void()> start;
        std::function<std::string()> read;
        std::string halfway, end;
    };
    // The cast to int drops any fraction, so the table holds whole numbers even at the halfway
    // point.
    auto v3 = [](Vector3 v) { return std::to_string(int(v.x)) + "," + std::to_string(int(v.y)) + "," + std::to_string(int(v.z)); };
    auto v2 = [](Vector2 v) { return std::to_string(int(v.x)) + "," + std::to_string(int(v.y)); };
    auto c4 = [](Color c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
    };
    const Case cases[] = {
        {"Move (world position)", [&] { TweenShortcuts::Move(rect, {120, 40, 0}, 1); }, [&] { return v3(rect.position()); },
         "110,20,0", "120,40,0"},
        {"LocalMove", [&] { TweenShortcuts::LocalMove(rect, {0, 0, 8}, 1); }, [&] { return v3(rect.localPosition); },
         "10,20,4", "0,0,8"},
        {"Scale", [&] { TweenShortcuts::Scale(rect, {3, 5, 1}, 1); }, [&] { return v3(rect.localScale); }, "2,3,1", "3,5,1"},
        {"Scale uniform", [&] { TweenShortcuts::Scale(rect, 7.0f, 1); }, [&] { return v3(rect.localScale); }, "5,6,4",
         "7,7,7"},
        {"Rotate", [&] { TweenShortcuts::Rotate(rect, {0, 90, 180}, 1); }, [&] { return v3(rect.localEulerAngles); },
         "0,45,90", "0,90,180"},
        {"AnchorPos", [&] { TweenShortcuts::AnchorPos(rect, {-20, 60}, 1); }, [&] { return v2(rect.anchoredPosition()); },
         "-10,30", "-20,60"},
        {"SizeDelta", [&] { TweenShortcuts::SizeDelta(rect, {30, 50}, 1); }, [&] { return v2(rect.sizeDelta()); }, "20,30",
         "30,50"},
        {"Color", [&] { TweenShortcuts::Color(image, {1, 0.5f, 0, 1}, 1); }, [&] { return c4(image.color); },
         c4({0.5f, 0.25f, 0, 0.5f}), c4({1, 0.5f, 0, 1})},
        {"Fade", [&] { TweenShortcuts::Fade(image, 0, 1); }, [&] { return c4(image.color); }, c4({1, 0.5f, 0, 0.5f}),
         c4({1, 0.5f, 0, 0})},
    };
    for (const auto& c : cases) {
        c.start();
        clock.RunFrames(4);
        EXPECT_EQ(c.read(), c.halfway) << c.name;
        clock.RunFrames(4);
        EXPECT_EQ(c.read(), c.end) << c.name;
        // A finished tween must have left the manager, or it could still write while the next case
        // runs.
        EXPECT_EQ(engine::Tweens::TotalActiveTweens(), 0) << c.name;
    }
}

TEST_F(TweenShortcutsTest, AShortcutTargetsItsComponent) {
    auto& go = Ui("item");
    auto t = TweenShortcuts::AnchorPos(Rect(go), {10, 0}, 1);
    // The tween's target is the component it was made for, so a kill by the owning object would
    // not find it.
    EXPECT_TRUE(t->IsTargetOf(go.transform()));
    EXPECT_FALSE(t->IsTargetOf(go)) << "the object is not the component";
    // Kill returns how many tweens it ended.
    EXPECT_EQ(engine::Tweens::Kill(go.transform()), 1);
}

// In both cases the image, which is the tween's target, goes away: with its whole object, or alone
// while the object lives on.
struct DestroyCase {
    const char* name;
    bool destroyObject;  // else the component
};

TEST_F(TweenShortcutsTest, ATweenWhoseTargetIsDestroyedEndsWithoutAnyCallback) {
    for (const DestroyCase c : {DestroyCase{"object", true}, DestroyCase{"component", false}}) {
        auto& go = Ui(c.name);
        auto& image = go.AddComponent<engine::Image>();
        Log log;
        auto t = TweenShortcuts::Fade(image, 0, 1);
        // The update callback reads the image by reference, so a call after the destruction would
        // touch a dead object.
        t->OnUpdate([&] { log.push_back("update " + std::to_string(image.color.a)); })
            .OnComplete([&] { log.push_back("complete"); })
            .OnKill([&] { log.push_back("kill"); });
        clock.RunFrames(2);
        if (c.destroyObject) world.engine().Destroy(go);
        else world.engine().Destroy(image);
        clock.RunFrame();  // the destruction happens at the end of this frame, after the tweens moved
        // With the 3 frames before, this passes the 8 the tween would need, so a missing
        // "complete" is not for lack of time.
        clock.RunFrames(8);
        // Alpha falls by 0.125 a frame: two updates before Destroy, and a third in the frame at
        // whose end the image goes. Neither completion nor kill is reported.
        EXPECT_EQ(log, (Log{"update 0.875000", "update 0.750000", "update 0.625000"})) << c.name;
        EXPECT_FALSE(t->IsActive()) << c.name;
        EXPECT_EQ(engine::Tweens::TotalActiveTweens(), 0) << c.name;
    }
}

TEST_F(TweenShortcutsTest, APausedTweenEndsWithItsTarget) {
    auto& go = Ui("item");
    bool killed = false;
    auto t = TweenShortcuts::Scale(go.transform(), 2.0f, 1);
    // A paused tween does not move, so the loss of its target has to be noticed without a write
    // being due.
    t->OnKill([&] { killed = true; }).Pause();
    world.engine().Destroy(go);
    clock.RunFrames(2);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(killed);
    EXPECT_EQ(engine::Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenShortcutsTest, ATargetDestroyedByACallbackGetsNoFurtherCallbacks) {
    auto& go = Ui("item");
    auto& rect = Rect(go);
    Log log;
    // Ends in its first frame, so the update, step and completion callbacks all fall in one step.
    auto t = TweenShortcuts::LocalMove(rect, {1, 1, 1}, 0.125);
    // The target dies inside the tween's own step, so the tween has to look at it again before
    // each later callback and not just once per frame.
    t->OnUpdate([&] {
         log.push_back("update");
         world.engine().DestroyImmediate(go);
     })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    clock.RunFrames(2);
    EXPECT_EQ(log, Log{"update"});
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenShortcutsTest, KillingADestroyedTargetsTweenWithCompletionWritesNothing) {
    auto& go = Ui("item");
    auto& rect = Rect(go);
    bool completed = false;
    auto t = TweenShortcuts::SizeDelta(rect, {1, 1}, 1);
    t->OnComplete([&] { completed = true; });
    world.engine().DestroyImmediate(go);
    // Killing with completion would otherwise jump to the end value and call OnComplete. No frame
    // has run since the destruction, so the tween must find out for itself that its target is
    // gone.
    t->Kill(true);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t->IsActive());
}

}  // namespace
