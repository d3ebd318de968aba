// The rectangle arithmetic of RectTransform: expected rectangles worked out by hand from the anchors,
// pivot, anchored position and size delta, for a parent 400 x 300 with its pivot in the middle (its
// own rectangle runs from (-200, -150) to (200, 150)).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/testing/World.h"

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// The tolerance takes up float rounding. `what` names the case, since checks made in a loop all
// report the same line.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

void ExpectVector(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// `world` must stay declared before `parent`: members are initialised in order of declaration, and
// the initialiser of `parent` calls Make, which creates its object in `world`.
class RectTransformTest : public ::testing::Test {
protected:
    engine::testing::World world;
    RectTransform& parent = Make("Parent", nullptr);

    // Only a root gets the 400 x 300 size; a child keeps its default size until the test sets one.
    // The cast relies on the object having been created with a RectTransform, which the `true`
    // asks for.
    RectTransform& Make(const std::string& name, RectTransform* above) {
        auto& rect = static_cast<RectTransform&>(world.engine().CreateGameObject(name, above, true).transform());
        if (!above) rect.SetSizeDelta({400, 300});
        return rect;
    }
};

// The size is the anchors' span of the parent plus sizeDelta, and the pivot sits at the anchor
// point plus anchoredPosition. For "stretched across, pivot bottom-right" the width is 400 - 100 =
// 300 and the pivot is at (200 - 10, 0 + 30) = (190, 30). The pivot is the right edge, so the
// rectangle starts at 190 - 300 = -110 in the parent.
TEST_F(RectTransformTest, AnchorsPivotAndOffsetsGiveTheRectangle) {
    const struct {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        // `local` is measured from the child's own pivot, `inParent` from the parent's pivot.
        Rect local, inParent;
        // Distances of the lower-left and upper-right corners from the matching anchor corners. A
        // margin of 10 and 5 on each side therefore reads (10, 5) and (-10, -5).
        Vector2 offsetMin, offsetMax;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50},
         {-50, -25, 100, 50}, {-50, -25, 100, 50}, {-50, -25}, {50, 25}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50},
         {0, 0, 100, 50}, {-190, -130, 100, 50}, {10, 20}, {110, 70}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10},
         {-190, -145, 380, 290}, {-190, -145, 380, 290}, {10, 5}, {-10, -5}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {80, 40},
         {0, -40, 80, 40}, {-195, 105, 80, 40}, {5, -45}, {85, -5}},
        {"stretched across, pivot bottom-right", {0, 0.5f}, {1, 0.5f}, {1, 0}, {-10, 30}, {-100, 60},
         {-300, 0, 300, 60}, {-110, 30, 300, 60}, {90, 30}, {-10, 90}},
        {"middle half", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {0, 0},
         {0, 0, 200, 150}, {-100, -75, 200, 150}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        // A new child for each case, so no setting carries over from the one before.
        RectTransform& child = Make(c.name, &parent);
        child.SetAnchorMin(c.anchorMin);
        child.SetAnchorMax(c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetAnchoredPosition(c.anchoredPosition);
        child.SetSizeDelta(c.sizeDelta);
        ExpectRect(child.rect(), c.local, std::string(c.name) + " rect");
        ExpectRect(child.rectInParent(), c.inParent, std::string(c.name) + " in parent");
        ExpectVector(child.offsetMin(), c.offsetMin, std::string(c.name) + " offsetMin");
        ExpectVector(child.offsetMax(), c.offsetMax, std::string(c.name) + " offsetMax");
        // localPosition follows: the pivot's place in the parent.
        ExpectVector({child.localPosition.x, child.localPosition.y},
                     {c.inParent.x - c.local.x, c.inParent.y - c.local.y}, std::string(c.name) + " localPosition");
    }
}

// With offsets of 10 and -10, sizeDelta is their difference, -20, whatever the pivot is. The
// anchored position is offsetMin plus pivot times sizeDelta: 10 - 20 * 0.5 = 0 for the middle, 10
// for pivot 0 and -10 for pivot 1.
TEST_F(RectTransformTest, SettingOffsetsMovesTheEdgesAndKeepsTheAnchors) {
    const struct {
        Vector2 pivot;
        Vector2 anchoredPosition, sizeDelta;
    } cases[] = {{{0.5f, 0.5f}, {0, 0}, {-20, -20}}, {{0, 0}, {10, 10}, {-20, -20}}, {{1, 1}, {-10, -10}, {-20, -20}}};
    for (const auto& c : cases) {
        RectTransform& child = Make("Inset", &parent);
        child.SetAnchorMin({0, 0});
        child.SetAnchorMax({1, 1});
        child.SetPivot(c.pivot);
        child.SetOffsetMin({10, 10});
        // Moving the upper-right corner must leave the lower-left one, set just before, where it
        // is.
        child.SetOffsetMax({-10, -10});
        ExpectVector(child.anchoredPosition(), c.anchoredPosition, "anchoredPosition");
        ExpectVector(child.sizeDelta(), c.sizeDelta, "sizeDelta");
        ExpectRect(child.rectInParent(), {-190, -140, 380, 280}, "inset by 10");
    }
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndInsetFromAnEdge) {
    RectTransform& across = Make("Across", &parent);
    across.SetAnchorMin({0, 0.5f});
    across.SetAnchorMax({1, 0.5f});
    // The anchors span the parent's full 400 in width, so a width of 300 is stored as 300 - 400 =
    // -100. In height the anchors meet, so 70 is stored as it is.
    across.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    across.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 70);
    ExpectVector(across.sizeDelta(), {-100, 70}, "sizeDelta keeps the anchors");
    EXPECT_FLOAT_EQ(across.rect().width, 300);

    RectTransform& top = Make("Top", &parent);
    // Both anchors move to the parent's top edge in y and keep their default 0.5 in x. With the
    // pivot in the middle, the position is -(10 + 50 / 2) = -35.
    top.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    ExpectVector(top.anchorMin(), {0.5f, 1}, "anchorMin");
    ExpectVector(top.anchorMax(), {0.5f, 1}, "anchorMax");
    EXPECT_FLOAT_EQ(top.anchoredPosition().y, -35);
    EXPECT_FLOAT_EQ(top.rectInParent().yMax(), 140);  // 10 below the parent's top edge

    RectTransform& left = Make("Left", &parent);
    // With the pivot on the left edge the inset is the anchored position itself: the rectangle
    // runs from -200 + 20 = -180 to -80.
    left.SetPivot({0, 0.5f});
    left.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 100);
    EXPECT_FLOAT_EQ(left.rectInParent().xMin(), -180);
    EXPECT_FLOAT_EQ(left.rectInParent().xMax(), -80);
}

// Only x and y belong to the anchored position; the depth has no anchor arithmetic and goes
// straight to localPosition.z.
TEST_F(RectTransformTest, AnchoredPosition3DCarriesTheDepthInLocalPosition) {
    RectTransform& child = Make("Deep", &parent);
    child.SetAnchoredPosition3D({1, 2, 3});
    EXPECT_EQ(child.anchoredPosition(), (Vector2{1, 2}));
    EXPECT_EQ(child.localPosition.z, 3);
    EXPECT_EQ(child.anchoredPosition3D(), (Vector3{1, 2, 3}));
}

// The version lets a reader notice that a rectangle may have moved without comparing rectangles.
// The test asks only whether it differs, not by how much, so it may rise by more than one for a
// single change.
TEST_F(RectTransformTest, TheVersionChangesWithTheObjectItsScaleAndItsAncestors) {
    RectTransform& child = Make("Child", &parent);
    RectTransform& grandchild = Make("Grandchild", &child);
    auto version = grandchild.rectVersion();
    EXPECT_EQ(grandchild.rectVersion(), version) << "nothing changed";
    const struct {
        const char* what;
        // The rows run in order on the same objects. The reparenting has to come last, because
        // after it `child` is no longer above `grandchild`.
        std::function<void()> change;
    } changes[] = {
        {"own size", [&] { grandchild.SetSizeDelta({1, 2}); }},
        {"own scale", [&] { grandchild.localScale = {2, 2, 1}; }},
        {"parent moved", [&] { child.SetAnchoredPosition({5, 5}); }},
        {"grandparent resized", [&] { parent.SetSizeDelta({10, 10}); }},
        {"grandparent scaled", [&] { parent.localScale = {3, 3, 1}; }},
        {"moved under another parent", [&] { grandchild.SetParent(&parent); }},
    };
    for (const auto& c : changes) {
        c.change();
        EXPECT_NE(grandchild.rectVersion(), version) << c.what;
        // Taken anew, so that each change is measured against the state just before it.
        version = grandchild.rectVersion();
    }
    child.SetAnchoredPosition({5, 5});  // the value it has
    EXPECT_EQ(grandchild.rectVersion(), version) << "setting a value it has is no change";
}

// A screen-space canvas over an 800 x 600 screen at scale factor 2: world space is screen pixels.
TEST_F(RectTransformTest, NestedRectanglesInCanvasPixelSpace) {
    // The screen size is static state that outlives this test's world, so it is saved here and put
    // back at the end. The checks in between are EXPECTs, which lets a failing test still reach
    // that last line.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    engine::Screen::SetResolution(800, 600);
    auto& canvasObject = world.engine().CreateGameObject("Canvas", nullptr, true);
    canvasObject.AddComponent<engine::CanvasScaler>().SetScaleFactor(2);
    canvasObject.AddComponent<engine::Canvas>();
    // The frame fits the canvas to the screen: 800 x 600 pixels at scale factor 2 make 400 x 300
    // units.
    world.RunFrame();
    auto& canvas = static_cast<RectTransform&>(canvasObject.transform());
    ExpectRect(canvas.rect(), {-200, -150, 400, 300}, "canvas in UI units");
    ExpectRect(canvas.PixelRect(), {0, 0, 800, 600}, "canvas covers the screen");

    RectTransform& child = Make("Child", &canvas);
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({0, 0});
    child.SetPivot({0, 0});
    child.SetAnchoredPosition({10, 20});
    child.SetSizeDelta({100, 50});
    // Units become pixels by the factor of 2: position (10, 20) gives (20, 40), and size 100 x 50
    // gives 200 x 100.
    ExpectRect(child.PixelRect(), {20, 40, 200, 100}, "child");
    const auto corners = child.GetWorldCorners();
    // The corners go clockwise from the bottom left: bottom left, top left, top right, bottom
    // right.
    EXPECT_EQ(corners[0], (Vector3{20, 40, 0}));
    EXPECT_EQ(corners[1], (Vector3{20, 140, 0}));
    EXPECT_EQ(corners[2], (Vector3{220, 140, 0}));
    EXPECT_EQ(corners[3], (Vector3{220, 40, 0}));
    // Local corners stay in the child's own units from its pivot, without the canvas scale.
    EXPECT_EQ(child.GetLocalCorners()[2], (Vector3{100, 50, 0}));

    RectTransform& grandchild = Make("Grandchild", &child);
    grandchild.SetSizeDelta({20, 10});
    // Its own scale of 0.5 and the canvas's 2 cancel out, so 20 x 10 units are 20 x 10 pixels. It
    // is centred on the child's middle at pixel (120, 90) and so starts at (110, 85).
    grandchild.localScale = {0.5f, 0.5f, 1};
    ExpectRect(grandchild.PixelRect(), {110, 85, 20, 10}, "scaled grandchild");
    EXPECT_TRUE(grandchild.ContainsScreenPoint({110, 85}));
    // The lower-left edge belongs to the rectangle and the right edge at 110 + 20 = 130 does not,
    // so two rectangles side by side never both hold a point on their common edge.
    EXPECT_FALSE(grandchild.ContainsScreenPoint({130, 85}));

    // The canvas shrinks, but the child is anchored to its bottom-left corner, which is still at
    // pixel (0, 0).
    engine::Screen::SetResolution(400, 300);
    world.RunFrame();
    ExpectRect(canvas.PixelRect(), {0, 0, 400, 300}, "canvas follows the screen");
    ExpectRect(child.PixelRect(), {20, 40, 200, 100}, "bottom-left anchored child stays");
    engine::Screen::SetResolution(width, height);
}

// A quarter turn about z turns the rectangle about its pivot: its corners, its upright box and the
// points it holds follow the turn, and a turn changes the version like any other change.
TEST_F(RectTransformTest, RotationAboutZTurnsCornersBoxAndHitTestAboutThePivot) {
    engine::Screen::SetResolution(800, 600);
    auto& canvasObject = world.engine().CreateGameObject("Canvas", nullptr, true);
    canvasObject.AddComponent<engine::Canvas>();
    world.RunFrame();
    auto& canvas = static_cast<RectTransform&>(canvasObject.transform());
    RectTransform& bar = Make("Bar", &canvas);
    bar.SetAnchorMin({0, 0});
    bar.SetAnchorMax({0, 0});
    bar.SetPivot({0, 0});
    bar.SetAnchoredPosition({100, 100});
    bar.SetSizeDelta({40, 10});
    const std::uint64_t before = bar.rectVersion();
    // Flat, the bar covers x 100 to 140 and y 100 to 110. Turned, it covers x 90 to 100 and y 100
    // to 140, so this point leaves it and (95, 130) enters.
    EXPECT_TRUE(bar.ContainsScreenPoint({130, 105}));
    bar.localEulerAngles = {0, 0, 90};
    EXPECT_NE(bar.rectVersion(), before);
    // Counter-clockwise: the bar now points up from (100, 100), its height to the left of it.
    const auto corners = bar.GetWorldCorners();
    // The top-right corner lies (40, 10) from the pivot. A quarter turn takes that to (-10, 40),
    // which puts it at (90, 140).
    EXPECT_NEAR(corners[2].x, 90, 1e-4);
    EXPECT_NEAR(corners[2].y, 140, 1e-4);
    // PixelRect gives the upright box around the turned corners, so width and height change
    // places.
    const engine::Rect box = bar.PixelRect();
    EXPECT_NEAR(box.x, 90, 1e-4);
    EXPECT_NEAR(box.y, 100, 1e-4);
    EXPECT_NEAR(box.width, 10, 1e-4);
    EXPECT_NEAR(box.height, 40, 1e-4);
    // The top of the turned bar is at pixel 140, and the canvas's centre is at 300: 140 - 300 =
    // -160.
    EXPECT_NEAR(bar.rectInParent().yMax(), -160, 1e-3);  // the canvas's origin is its centre
    EXPECT_TRUE(bar.ContainsScreenPoint({95, 130}));
    EXPECT_FALSE(bar.ContainsScreenPoint({130, 105}));
    // A child turned back sits upright again, inside the turned parent.
    RectTransform& child = Make("Child", &bar);
    // The child sits at the bar's middle, (20, 5) from the bar's pivot. The bar's turn takes that
    // to (-5, 20), so the child's centre is at (95, 120).
    child.SetSizeDelta({4, 2});
    child.localEulerAngles = {0, 0, -90};
    const engine::Rect upright = child.PixelRect();
    EXPECT_NEAR(upright.width, 4, 1e-4);
    EXPECT_NEAR(upright.height, 2, 1e-4);
    EXPECT_NEAR(upright.center().x, 95, 1e-4);
    EXPECT_NEAR(upright.center().y, 120, 1e-4);
    engine::Screen::SetResolution(1280, 720);
}

}  // namespace
