/*
 * Checks which points and rays meet 2D colliders, and how a pointer position on the screen reaches
 * a collider in the world. The fixture builds objects in its own World, and the queries then look
 * them up there, with or without an engine argument. The last test goes the whole way: queued
 * input runs through frames, the raycaster turns the pixel into a world point, and the event
 * system delivers the events, with UI graphics ahead of world objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerEnterHandler.h"

using namespace engine;

namespace {

class Physics2DTest : public ::testing::Test {
protected:
    // The position is local to the parent, so it equals the world position only when no parent is
    // given and is scaled along with a scaled parent.
    BoxCollider2D& Box(const std::string& name, Vector3 position, Vector2 size, Transform* parent = nullptr) {
        auto& go = world.engine().CreateGameObject(name, parent);
        go.transform().localPosition = position;
        auto& box = go.AddComponent<BoxCollider2D>();
        box.size = size;
        return box;
    }
    // Keeps the order of the hits, so a comparison with the result checks the sorting as well as
    // the selection.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
        std::vector<std::string> names;
        for (const auto* c : hits) names.push_back(c->gameObject().name());
        return names;
    }

    engine::testing::World world;
};

TEST_F(Physics2DTest, ShapesHoldPointsWhereTheirObjectsAreScaledAndOffset) {
    auto& parent = world.engine().CreateGameObject("Table");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localScale = {2, 2, 1};
    auto& card = Box("Card", {1, 1, 0}, {1, 2}, &parent.transform());
    card.offset = {0.5f, 0};
    // World centre: (10 + 1*2 + 0.5*2, 0 + 1*2) = (13, 2); half size (1, 2).
    struct Case {
        Vector2 point;
        bool inside;
    };
    // The half size is half of (1, 2) times the parent's scale of 2, so the card spans x from 12
    // to 14 and y from 0 to 4. Points on the edge count as inside, and 0.01 beyond it is outside.
    for (const auto& c : {Case{{13, 2}, true}, Case{{12, 0}, true}, Case{{14, 4}, true}, Case{{14.01f, 2}, false},
                          Case{{13, -0.01f}, false}}) {
        EXPECT_EQ(card.OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    auto& chip = world.engine().CreateGameObject("Chip").AddComponent<CircleCollider2D>();
    chip.radius = 1;
    chip.transform().localScale = {1, 3, 1};  // the larger scale: radius 3
    EXPECT_TRUE(chip.OverlapPoint({0, 3}));
    // The distance from the centre is 2.1 times the square root of 2, about 2.97 and within the
    // radius of 3. For 2.2 it is about 3.11 and outside. The point (0, 3) above lies exactly on
    // the rim and counts.
    EXPECT_TRUE(chip.OverlapPoint({2.1f, 2.1f}));
    EXPECT_FALSE(chip.OverlapPoint({2.2f, 2.2f}));
}

// The boxes reach from -1 to 1 on both axes, so the point (0.5, 0.5) lies in every one of them and
// only the filters tell them apart. Hits come back by rising z: Near at -1, OtherLayer at 0, Far
// at 5.
TEST_F(Physics2DTest, QueriesSkipDisabledInactiveAndMaskedColliders) {
    Box("Near", {0, 0, -1}, {2, 2});
    auto& off = Box("Off", {0, 0, 0}, {2, 2});
    auto& hidden = Box("Hidden", {0, 0, 0}, {2, 2});
    auto& other = Box("OtherLayer", {0, 0, 0}, {2, 2});
    Box("Far", {0, 0, 5}, {2, 2});
    off.SetEnabled(false);
    hidden.gameObject().SetActive(false);
    other.gameObject().layer = 5;
    EXPECT_EQ(Names(Physics2D::OverlapPointAll(world.engine(), {0.5f, 0.5f})),
              (std::vector<std::string>{"Near", "OtherLayer", "Far"}));
    // The mask has one bit for each layer. Clearing bit 5 leaves out the object on layer 5 and
    // keeps the others.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll(world.engine(), {0.5f, 0.5f}, ~(1 << 5))),
              (std::vector<std::string>{"Near", "Far"}));
    // The single query returns the first hit in the same z order, and null when nothing covers the
    // point.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f})->gameObject().name(), "Near");
    EXPECT_EQ(Physics2D::OverlapPoint({9, 9}), nullptr);
}

TEST_F(Physics2DTest, RayMeetsTheNearestShapeWithinItsLength) {
    Box("Wall", {5, 0, 0}, {1, 4});
    auto& ball = world.engine().CreateGameObject("Ball").AddComponent<CircleCollider2D>();
    ball.transform().localPosition = {10, 0, 0};
    // The wall's near face is at x = 5 - 0.5 = 4.5. The distance is 4.5 although the direction has
    // length 2, so it is measured in world units and not in multiples of the direction. The ball
    // lies on the same line further away.
    auto hit = Physics2D::Raycast({0, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Wall");
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    EXPECT_FLOAT_EQ(hit->point.x, 4.5f);
    // The third argument limits the length: 4 ends short of the wall at 4.5. A ray pointing up
    // from the origin meets nothing, and a zero direction gives no hit.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 4.0f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
    // The start lies 0.2 from the ball's centre, inside its radius of 0.5, and a ray that starts
    // inside a shape hits it at distance 0.
    auto fromInside = Physics2D::Raycast({10, 0.2f}, {1, 0});
    ASSERT_TRUE(fromInside);
    EXPECT_EQ(fromInside->collider->gameObject().name(), "Ball");
    EXPECT_FLOAT_EQ(fromInside->distance, 0);
    auto aside = Physics2D::Raycast({10, -3}, {0, 1});
    ASSERT_TRUE(aside);
    // From y = -3 up to the ball's lower rim at y = -0.5 is 2.5.
    EXPECT_FLOAT_EQ(aside->distance, 2.5f);
}

// Notes the pointer events a world object receives.
class Tappable : public Behaviour, public IPointerClickHandler, public IPointerEnterHandler {
public:
    ENGINE_TYPE_NAME("Tappable")
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    std::vector<std::string> events;
};

TEST_F(Physics2DTest, PointerReachesWorldObjectsThroughTheCameraAfterTheUi) {
    // A camera at (0, 0) showing 10 world units from the bottom of the 1280 x 720 screen to its top.
    auto& eye = world.engine().CreateGameObject("Main Camera");
    // The orthographic size is half the visible height, so 5 gives 10 units over 720 pixels.
    eye.AddComponent<Camera>().orthographicSize = 5;
    auto& raycaster = eye.AddComponent<Physics2DRaycaster>();
    auto& card = Box("Card", {2, 1, 0}, {1, 1});
    auto& tappable = card.gameObject().AddComponent<Tappable>();
    // 72 pixels a world unit: the card's centre (2, 1) is at pixel (640 + 144, 360 + 72).
    const Vector2 onCard{784, 432};
    ASSERT_TRUE(raycaster.ScreenToWorldPoint(onCard));
    EXPECT_FLOAT_EQ(raycaster.ScreenToWorldPoint(onCard)->x, 2);
    EXPECT_FLOAT_EQ(raycaster.ScreenToWorldPoint(onCard)->y, 1);

    auto& input = InputState::Of(world.engine());
    input.QueuePointerPosition(onCard);
    input.QueuePointerButton(0, true);
    // Puts the press and the release into different frames. Three frames are then enough for both
    // to be handled.
    input.QueueFrameBreak();
    input.QueuePointerButton(0, false);
    world.RunFrames(3);
    EXPECT_EQ(tappable.events, (std::vector<std::string>{"enter", "click"}));

    // A UI graphic over the same pixel takes the pointer first.
    auto& canvas = world.engine().CreateGameObject("Canvas_UI", nullptr, true);
    canvas.AddComponent<Canvas>();
    auto& cover = world.engine().CreateGameObject("Cover", &canvas.transform(), true);
    cover.AddComponent<Image>();
    // The cast depends on the object having been created with true as the third argument, which
    // makes it a UI object with a RectTransform.
    auto& rect = static_cast<RectTransform&>(cover.transform());
    // Anchors at opposite corners with no extra size stretch the cover over the whole canvas, and
    // so over the card's pixel.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    world.RunFrame();
    const auto hits = EventSystem::Of(world.engine()).RaycastAll(onCard);
    // The card is still reported, behind the cover. The assertion stops the test here because the
    // next lines index into the list.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "Cover");
    EXPECT_EQ(hits[1].gameObject->name(), "Card");

    // With the raycaster disabled, world objects drop out of the result and the cover alone
    // remains.
    raycaster.SetEnabled(false);
    EXPECT_EQ(EventSystem::Of(world.engine()).RaycastAll(onCard).size(), 1u);
}

}  // namespace
