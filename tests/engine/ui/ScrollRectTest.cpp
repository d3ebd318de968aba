/*
 * Drives ScrollRect by calling its drag and wheel handlers with hand-made pointer events and
 * running world frames in between. The handlers and setters move the content at once, while
 * gliding, springing back and the change callback need frames to run, so the tests differ in
 * whether they run one before looking. In the fixture's usual setup the content's x goes from 0
 * down to -200 and its y from 0 up to 200. The later tests tie scroll bars to the view in both
 * directions, check a bar alone, and load both components from scene text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FieldError.h"
#include "engine/assets/SceneLoader.h"
#include "engine/ui/ScrollRect.h"
#include "engine/testing/World.h"
#include "tests/engine/core/EngineLogErrors.h"
#include "tests/engine/core/RejectedFields.h"

using engine::PointerEventData;
using engine::RectTransform;
using engine::ScrollRect;
using engine::Vector2;
using engine::testing::World;

namespace {

// A 200 x 100 viewport with a content anchored and pivoted at its top-left corner, so that the
// content's anchored position (0, 0) shows its top-left part: the usual shape of a list.
class ScrollRectTest : public EngineLogErrors {
protected:
    std::vector<Vector2> changes;  // outlives the world and its listeners
    World world;
    // These three point at objects that `world` owns. `scroll` is dangling once a test destroys
    // the component.
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;

    // A 400 x 300 content in a 200 x 100 view leaves 200 units to scroll on each axis.
    ScrollRectTest() { Build({400, 300}); }

    void Build(Vector2 contentSize) {
        auto& viewObject = world.engine().CreateGameObject("View", nullptr, true);
        view = static_cast<RectTransform*>(&viewObject.transform());
        view->SetSizeDelta({200, 100});
        auto& contentObject = world.engine().CreateGameObject("Content", view, true);
        content = static_cast<RectTransform*>(&contentObject.transform());
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta(contentSize);
        scroll = &viewObject.AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->onValueChanged->AddListener([this](Vector2 v) { changes.push_back(v); });
        // This first frame must not report a change: the scroll bar test expects `changes` to be
        // empty without clearing it.
        world.RunFrame();
    }

    static PointerEventData Pointer(Vector2 position) {
        PointerEventData e;
        e.position = position;
        e.pressPosition = position;
        return e;
    }
    // Presses at `from`, drags to `to` in `steps` frames and lets go (unless `release` is false).
    PointerEventData Drag(Vector2 from, Vector2 to, int steps = 1, bool release = true) {
        // The handlers are called in the order of a real drag: potential drag, begin, a drag for
        // each step, end.
        PointerEventData e = Pointer(from);
        scroll->OnInitializePotentialDrag(e);
        scroll->OnBeginDrag(e);
        for (int i = 1; i <= steps; ++i) {
            // Worked out from the start each time instead of adding up steps, so rounding does not
            // pile up on the way to `to`.
            e.position = from + (to - from) * (static_cast<float>(i) / steps);
            scroll->OnDrag(e);
            // A frame for each step gives the drag a duration, from which the scroll view gets its
            // speed, and lets the change callback run once a step.
            world.RunFrame();
        }
        // Without the release the content stays held, so a test can look at a pull past the edge
        // before it springs back. No frame runs after the release either.
        if (release) scroll->OnEndDrag(e);
        return e;
    }
    Vector2 Position() const { return content->anchoredPosition(); }
};

// A tolerance of 0 asks for exact equality.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST_F(ScrollRectTest, DragMovesTheContentByThePointerDelta) {
    scroll->inertia = false;
    Drag({50, 20}, {10, 45}, 4);
    ExpectNear(Position(), {-40, 25}, 1e-3f, "inside the bounds the content follows the pointer exactly");
}

TEST_F(ScrollRectTest, DragOnAScaledViewMovesByPixelsOverTheScale) {
    scroll->inertia = false;
    // The pointer moves in screen pixels and the content in the view's units, so at scale 2 a drag
    // of (-40, 30) moves it by (-20, 15). The scrolling range stays 200 units on each axis.
    view->localScale = {2, 2, 1};
    Drag({0, 0}, {-40, 30});
    ExpectNear(Position(), {-20, 15}, 1e-3f, "the content follows the pointer on screen");
    scroll->SetNormalizedPosition({1, 0});
    ExpectNear(Position(), {-200, 200}, 1e-3f, "bounds are the same in content units");
}

TEST_F(ScrollRectTest, DisabledAxisDoesNotMove) {
    scroll->inertia = false;
    scroll->horizontal = false;
    Drag({50, 20}, {10, 45});
    ExpectNear(Position(), {0, 25}, 1e-3f, "only the vertical axis follows");
}

TEST_F(ScrollRectTest, ClampedDragStopsAtTheEdges) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    // Content 400 x 300 in a 200 x 100 view: x from -200 to 0, y from 0 to 200.
    struct Case {
        // Where the pointer ends; each drag starts at (0, 0). The first two go past opposite
        // corners of the range and the last stays inside it.
        Vector2 to;
        Vector2 expected;
    } cases[] = {{{500, -500}, {0, 0}}, {{-500, 500}, {-200, 200}}, {{-50, 30}, {-50, 30}}};
    for (const Case& c : cases) {
        // Put back each time, because a drag moves the content on from wherever it is.
        content->SetAnchoredPosition({0, 0});
        Drag({0, 0}, c.to);
        ExpectNear(Position(), c.expected, 1e-3f, "drag to " + std::to_string(c.to.x) + "," + std::to_string(c.to.y));
    }
}

TEST_F(ScrollRectTest, ElasticDragGivesLessThanThePointerPastTheEdgeAndSpringsBack) {
    scroll->inertia = false;
    // Not released, so this reads the content while it is still held past the edge.
    Drag({0, 0}, {100, 0}, 1, false);
    const float pulled = Position().x;
    EXPECT_GT(pulled, 0) << "the content goes past the edge";
    EXPECT_LT(pulled, 100) << "but less far than the pointer";
    Drag({0, 0}, {300, 0}, 1, false);
    EXPECT_GT(Position().x, pulled) << "pulling further shows more";
    PointerEventData up;
    scroll->OnEndDrag(up);
    // Two looks at the spring: after three frames it must still be on its way, and after two more
    // seconds it must have arrived, with a speed of exactly 0.
    world.RunFrames(3);
    EXPECT_GT(Position().x, 0) << "springing back takes a few frames";
    world.RunFor(2);
    EXPECT_NEAR(Position().x, 0, 1e-3f) << "back at the edge";
    EXPECT_EQ(scroll->velocity().x, 0);
}

TEST_F(ScrollRectTest, UnrestrictedContentStaysWhereItIsDropped) {
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    // The same drag under Clamped would stop at (0, 0). The second that follows shows that nothing
    // pulls the content back later.
    Drag({0, 0}, {500, -500});
    world.RunFor(1);
    ExpectNear(Position(), {500, -500}, 1e-3f, "no bounds");
}

// This relies on inertia being on by default; the test never sets it. Unrestricted movement keeps
// an edge from stopping the glide early.
TEST_F(ScrollRectTest, InertiaKeepsTheContentGoingAndDecaysToAStop) {
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    Drag({0, 0}, {-60, 0}, 6);  // 10 units a frame
    const float released = Position().x;
    const float speed = scroll->velocity().x;
    EXPECT_LT(speed, 0) << "the drag left a speed";
    world.RunFrame();
    EXPECT_LT(Position().x, released) << "the content glides on";
    const float dt = static_cast<float>(world.engine().time().unscaledDeltaTime);
    // The rate is what is left of the speed after a whole second, so a frame of dt seconds
    // multiplies the speed by rate to the power dt. A rate of 0.25 would leave half the speed
    // after half a second.
    EXPECT_NEAR(scroll->velocity().x, speed * std::pow(scroll->decelerationRate(), dt), 1e-3f)
        << "the speed falls by decelerationRate a second";
    world.RunFor(10);
    // Multiplying by a rate alone only gets closer and closer to zero, so an exact 0 means that a
    // slow enough glide is cut off.
    EXPECT_EQ(scroll->velocity().x, 0) << "a slow glide stops";
    const float stopped = Position().x;
    world.RunFrames(5);
    EXPECT_EQ(Position().x, stopped);
}

TEST_F(ScrollRectTest, StopMovementEndsTheGlide) {
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    Drag({0, 0}, {-60, 0}, 6);
    scroll->StopMovement();
    const Vector2 at = Position();
    world.RunFrames(3);
    // Compared with tolerance 0, since even a small leftover speed would show as movement.
    ExpectNear(Position(), at, 0, "no movement after StopMovement");
}

TEST_F(ScrollRectTest, InertiaRunsOnUnscaledTime) {
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    Drag({0, 0}, {-60, 0}, 6);
    // Set after the drag, so the speed was measured while time ran normally and only the glide
    // happens in the paused game.
    world.engine().time().timeScale = 0;
    const float released = Position().x;
    world.RunFrames(2);
    EXPECT_LT(Position().x, released) << "a paused game still scrolls";
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTripsOnBothAxes) {
    const Vector2 values[] = {{0, 0}, {1, 1}, {0.25f, 0.75f}, {0.5f, 0.1f}};
    for (Vector2 v : values) {
        scroll->SetNormalizedPosition(v);
        ExpectNear(scroll->normalizedPosition(), v, 1e-4f, "read back " + std::to_string(v.x) + "," + std::to_string(v.y));
    }
    // The ends: 0 left and bottom, 1 right and top.
    scroll->SetNormalizedPosition({0, 1});
    // The two axes run opposite ways: x is -200 times the normalized value, while y is 200 times
    // one minus it. Top therefore reads 1 but has y 0.
    ExpectNear(Position(), {0, 0}, 1e-3f, "left and top");
    scroll->SetNormalizedPosition({1, 0});
    ExpectNear(Position(), {-200, 200}, 1e-3f, "right and bottom");
    scroll->SetHorizontalNormalizedPosition(0.5f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    ExpectNear(Position(), {-100, 100}, 1e-3f, "middle");
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
}

// At 50 x 40 the content fits into the view on both axes, so there is no range to scroll and a
// normalized position has no meaning: what is set is ignored and 0 is read back. The pivot is the
// top-left corner, so the resting place is (0, 0).
TEST_F(ScrollRectTest, ContentSmallerThanTheViewRestsAtItsPivot) {
    content->SetSizeDelta({50, 40});
    content->SetAnchoredPosition({30, -20});
    scroll->SetNormalizedPosition({0.7f, 0.3f});
    ExpectNear(Position(), {0, 0}, 1e-3f, "set: the content goes to its resting place");
    ExpectNear(scroll->normalizedPosition(), {0, 0}, 0, "and reads 0");
    // Moved away directly, past the scroll view, so that this time the elastic movement over the
    // next frames has to bring it back.
    content->SetAnchoredPosition({30, -20});
    world.RunFor(2);
    ExpectNear(Position(), {0, 0}, 1e-3f, "elastic movement brings it back there too");
}

TEST_F(ScrollRectTest, OnValueChangedRunsOnceAFrameWhileTheContentMoves) {
    changes.clear();
    world.RunFrames(3);
    EXPECT_TRUE(changes.empty()) << "nothing moved";
    // Two changes within one frame must give a single call, carrying the later value.
    scroll->SetNormalizedPosition({0.5f, 0.25f});
    scroll->SetNormalizedPosition({0.5f, 0.5f});
    world.RunFrame();
    ASSERT_EQ(changes.size(), 1u);
    ExpectNear(changes[0], {0.5f, 0.5f}, 1e-4f, "the new position");
    scroll->inertia = false;
    changes.clear();
    Drag({0, 0}, {-10, 10}, 2);
    // The two steps of the drag each run one frame, and the release adds no call of its own.
    EXPECT_EQ(changes.size(), 2u) << "one for each frame of the drag";
}

TEST_F(ScrollRectTest, ScrollWheelMovesTheContentBySensitivity) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->scrollSensitivity = 20;
    // Starts halfway down, with room to move both ways. One step of -1 at sensitivity 20 moves y
    // from 100 to 120; the 10 steps back would reach -80 and stop at 0.
    content->SetAnchoredPosition({0, 100});
    PointerEventData e;
    e.scrollDelta = {0, -1};  // towards the user: further down the list
    scroll->OnScroll(e);
    ExpectNear(Position(), {0, 120}, 1e-3f, "one step down");
    e.scrollDelta = {0, 10};
    scroll->OnScroll(e);
    ExpectNear(Position(), {0, 0}, 1e-3f, "clamped at the top");
    scroll->horizontal = true;
    scroll->vertical = false;
    // Two steps at sensitivity 20 make 40 units, taken from the wheel's y and applied to x.
    e.scrollDelta = {0, 2};  // a vertical wheel turns a horizontal-only list
    scroll->OnScroll(e);
    ExpectNear(Position(), {-40, 0}, 1e-3f, "sideways");
}

TEST_F(ScrollRectTest, OtherButtonsDoNotDrag) {
    PointerEventData e = Pointer({0, 0});
    e.button = PointerEventData::InputButton::Right;
    // A right-button press must not start a drag, and the OnDrag that follows must then do
    // nothing, although the pointer has moved 50 units.
    scroll->OnBeginDrag(e);
    e.position = {-50, 0};
    scroll->OnDrag(e);
    EXPECT_FALSE(scroll->dragging());
    ExpectNear(Position(), {0, 0}, 0, "not moved");
}

// The handle is put directly under the bar, so its anchors are fractions of the bar's own length.
// The bar is a root object of its own, not part of the scroll view.
engine::Scrollbar& MakeBar(World& world, const std::string& name, engine::Scrollbar::Direction direction) {
    auto& go = world.engine().CreateGameObject(name, nullptr, true);
    auto& bar = go.AddComponent<engine::Scrollbar>();
    bar.SetDirection(direction);
    bar.SetHandleRect(static_cast<RectTransform*>(&world.engine().CreateGameObject("Handle", &go.transform(), true).transform()));
    return bar;
}

TEST_F(ScrollRectTest, ScrollbarsShowThePositionAndScrollWhenSet) {
    auto& across = MakeBar(world, "Across", engine::Scrollbar::Direction::LeftToRight);
    auto& down = MakeBar(world, "Down", engine::Scrollbar::Direction::BottomToTop);
    scroll->SetHorizontalScrollbar(&across);
    scroll->SetVerticalScrollbar(&down);
    world.RunFrame();
    // A bar's size is the share of the content in sight: 200 / 400 across and 100 / 300 down.
    EXPECT_FLOAT_EQ(across.size(), 0.5f) << "200 of 400 in sight";
    EXPECT_FLOAT_EQ(down.size(), 100.0f / 300.0f);
    EXPECT_FLOAT_EQ(across.value(), 0) << "at the left";
    // A BottomToTop bar has the same sense as the vertical normalized position, so the top of the
    // list is 1.
    EXPECT_FLOAT_EQ(down.value(), 1) << "at the top";
    EXPECT_TRUE(changes.empty()) << "adding bars moves nothing";

    // From bar to content the change is immediate. The other way round, as when the content is
    // moved below, the bars follow in the next frame.
    down.SetValue(0);
    ExpectNear(Position(), {0, 200}, 1e-3f, "the bar scrolls to the bottom");
    across.SetValue(0.5f);
    ExpectNear(Position(), {-100, 200}, 1e-3f, "and halfway across");
    content->SetAnchoredPosition({-200, 0});
    world.RunFrame();
    EXPECT_FLOAT_EQ(across.value(), 1);
    EXPECT_FLOAT_EQ(down.value(), 1);

    // The scroll view has to take its listeners off the bars when it is destroyed. Otherwise the
    // next SetValue would call into a component that is gone.
    world.engine().DestroyImmediate(*scroll);
    down.SetValue(0.5f);  // the bar outlives the scroll view
    EXPECT_EQ(down.onValueChanged->listenerCount(), 0u);
}

TEST(Scrollbar, HandleSpansItsSizeAlongTheDirection) {
    World world;
    const struct {
        engine::Scrollbar::Direction direction;
        float value;
        int axis;
        // The handle's lower anchor along the axis, 0 for x and 1 for y. For the forward
        // directions it is value * (1 - size), so 0.5 * 0.8 = 0.4; for the reversed ones it is (1
        // - value) * (1 - size), so TopToBottom at 1 gives 0.
        float lo;
    } cases[] = {{engine::Scrollbar::Direction::LeftToRight, 0.5f, 0, 0.4f},
                 {engine::Scrollbar::Direction::RightToLeft, 0, 0, 0.8f},
                 {engine::Scrollbar::Direction::BottomToTop, 1, 1, 0.8f},
                 {engine::Scrollbar::Direction::TopToBottom, 1, 1, 0}};
    for (const auto& c : cases) {
        auto& bar = MakeBar(world, "Bar", c.direction);
        bar.SetSize(0.2f);
        bar.SetValue(c.value);
        const RectTransform& handle = *bar.handleRect;
        const float lo = c.axis == 0 ? handle.anchorMin().x : handle.anchorMin().y;
        const float hi = c.axis == 0 ? handle.anchorMax().x : handle.anchorMax().y;
        EXPECT_NEAR(lo, c.lo, 1e-5f) << static_cast<int>(c.direction);
        EXPECT_NEAR(hi, c.lo + 0.2f, 1e-5f) << static_cast<int>(c.direction);
    }
    auto& bar = MakeBar(world, "Clamped", engine::Scrollbar::Direction::LeftToRight);
    bar.SetValue(3);
    EXPECT_EQ(bar.value(), 1);
}

TEST(ScrollRectScene, FieldsAreReadAndBadValuesNamed) {
    World world;
    // The component refers to Content and Bar, which come later in the text, so references can be
    // resolved only once those objects exist.
    engine::SceneLoader::LoadSceneFromText(R"({"objects": [{"name": "View", "rect": true,
      "components": [{"type": "ScrollRect", "fields": {"content": {"ref": "View/Content"}, "horizontal": false,
        "movementType": "Clamped", "elasticity": 0.2, "inertia": false, "decelerationRate": 0.5,
        "scrollSensitivity": 3, "verticalScrollbar": {"ref": "View/Bar"}}}],
      "children": [{"name": "Content", "rect": true},
                   {"name": "Bar", "rect": true, "components": [{"type": "Scrollbar", "fields": {"direction": "BottomToTop", "size": 0.5}}]}]}]})",
                                           "scroll.json");
    auto* scroll = world.engine().Find("View")->GetComponent<ScrollRect>();
    // An ASSERT, because the checks below read through the pointer.
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->content.TryGet(), &world.engine().Find("/View/Content")->transform());
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
    EXPECT_FLOAT_EQ(scroll->elasticity(), 0.2f);
    EXPECT_FALSE(scroll->inertia);
    EXPECT_FLOAT_EQ(scroll->decelerationRate(), 0.5f);
    EXPECT_FLOAT_EQ(scroll->scrollSensitivity, 3);
    ASSERT_NE(scroll->verticalScrollbar(), nullptr);
    EXPECT_EQ(scroll->verticalScrollbar()->direction(), engine::Scrollbar::Direction::BottomToTop);
    // The scene gives no horizontal bar, and a field left out leaves it null.
    EXPECT_EQ(scroll->horizontalScrollbar(), nullptr);

    // Each pair is a set of fields that must be refused and a word the error has to contain. In
    // the last row the object exists but has no Scrollbar, so the missing component type is what
    // must be named.
    const engine::testing::RejectedFields bad[] = {{R"({"movementType": "Bouncy"})", "movementType"},
               {R"({"decelerationRate": 2})", "decelerationRate"},
               {R"({"content": {"ref": "Control/Missing"}})", "Missing"},
               {R"({"verticalScrollbar": {"ref": "Control"}})", "Scrollbar"}};
    engine::testing::ExpectFieldsRejected("ScrollRect", bad);
    const engine::testing::RejectedFields badBars[] = {{R"({"size": 2})", "size"}, {R"({"direction": "Up"})", "direction"}};
    engine::testing::ExpectFieldsRejected("Scrollbar", badBars);
}

}  // namespace
