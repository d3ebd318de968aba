// Input beyond one mouse: several fingers at once, drops, a dragged scroll bar, and moving the
// selection with the keyboard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/IDropHandler.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/EventSystemTestSupport.h"

using engine::GameObject;
using engine::KeyCode;
using Log = std::vector<std::string>;

namespace {

// Notes in the test's log what was dropped on which object: a Card let go over a Zone gives
// "drop:Zone:Card", receiver first. OnDrop uses both `log` and `e.pointerDrag` without a null
// check, so the log must be set before a drop can arrive, and the dragged object must still be in
// the event when it does.
class DropRecorder : public engine::Behaviour, public engine::IDropHandler {
public:
    // Borrowed from the fixture; the test sets it right after adding the component.
    Log* log = nullptr;
    void OnDrop(engine::PointerEventData& e) override {
        log->push_back("drop:" + gameObject().name() + ":" + e.pointerDrag->name());
    }
};

// Boxes and pointer positions share one coordinate space, so a button made at (0, 0) with the
// default 100 x 60 size is hit in its middle by a touch at (50, 30). `canvas` is filled by the
// base fixture's AddCanvas, which works because the base is built first.
class NavigationAndTouchTest : public EventSystemFixture {
protected:
    NavigationAndTouchTest() : canvas(AddCanvas("Canvas")) {}
    engine::Button& MakeButton(const std::string& name, float x, float y, float w = 100, float h = 60) {
        auto& button = Box(name, canvas, x, y, w, h).AddComponent<engine::Button>();
        // `name` is captured by value because the listener runs long after this call has returned.
        button.onClick->AddListener([this, name] { log.push_back("click:" + name); });
        return button;
    }
    // With nothing selected this gives an empty string, so a comparison with a name fails cleanly
    // instead of reading through null.
    std::string Selected() {
        GameObject* go = engine::EventSystem::Of(world.engine()).currentSelectedGameObject();
        return go ? go->name() : "";
    }
    // The press is only queued, so frames have to run before the caller looks at the selection.
    void Key(KeyCode key) {
        engine::InputState::Of(world.engine()).QueueKeyPress(key);
        world.RunFrames(2);
    }
    GameObject& canvas;
};

TEST_F(NavigationAndTouchTest, TwoFingersPressTwoButtonsAtOnce) {
    MakeButton("Left", 0, 0);
    MakeButton("Right", 300, 0);
    world.RunFrame();
    pointer.TouchDown(1, 50, 30);
    pointer.TouchDown(2, 350, 30);
    world.RunFrame();
    const engine::InputState& input = engine::InputState::Of(world.engine());
    // An ASSERT, since the next line reads the touch at index 1.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[1].phase, engine::TouchPhase::Began);
    EXPECT_EQ(input.mouseFinger(), 1) << "the first finger drives the mouse";
    EXPECT_TRUE(input.GetMouseButton(0));
    // A click comes with the release, so two held buttons have logged nothing yet.
    EXPECT_TRUE(log.empty());
    // The fingers lift in the opposite order to the one they went down in, so each release has to
    // be matched to its press by finger id.
    pointer.TouchUp(2);
    pointer.TouchUp(1);
    world.RunFrame();
    // Both releases fall in the same frame and the order of the two clicks is not under test.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"click:Left", "click:Right"}));
    world.RunFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(NavigationAndTouchTest, ASecondFingerDragsASliderWhileTheFirstHoldsAButton) {
    MakeButton("Hold", 0, 0);
    GameObject& bar = Box("Bar", canvas, 300, 0, 200, 40);
    GameObject& handle = Box("Handle", bar, 300, 0, 10, 40);
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.handleRect = engine::Handle<engine::RectTransform>(&static_cast<engine::RectTransform&>(handle.transform()));
    world.RunFrame();
    pointer.TouchDown(1, 50, 30);
    world.RunFrame();
    pointer.TouchDown(2, 320, 20);
    world.RunFrame();
    // The bar runs from x 300 to 500, so a touch at 320 gives 20 / 200 = 0.1, and moving to 450
    // gives 150 / 200 = 0.75.
    EXPECT_NEAR(slider.value(), 0.1f, 0.01f);
    pointer.TouchMove(2, 450, 20);
    world.RunFrame();
    EXPECT_NEAR(slider.value(), 0.75f, 0.01f);
    // Finger 1 still holds the button: the other finger's drag must neither click it nor cancel
    // the click that follows when finger 1 lifts.
    EXPECT_TRUE(log.empty());
    pointer.TouchUp(2);
    world.RunFrame();
    pointer.TouchUp(1);
    world.RunFrame();
    EXPECT_EQ(log, (Log{"click:Hold"}));
}

TEST_F(NavigationAndTouchTest, ADragReleasedOverADropHandlerIsDroppedThereBeforeItEnds) {
    Record(Box("Card", canvas, 0, 0, 100, 100));
    GameObject& zone = Box("Zone", canvas, 300, 0, 200, 200);
    Box("Slot", zone, 350, 50, 50, 50);  // no handler: the drop goes up to the zone
    zone.AddComponent<DropRecorder>().log = &log;
    world.RunFrame();
    pointer.Press(50, 50);
    world.RunFrame();
    pointer.Move(370, 70);
    world.RunFrame();
    pointer.Release();
    world.RunFrame();
    Log events = TakeLog();
    // Other recorded events are dropped so that only the order of these three kinds is compared.
    std::erase_if(events, [](const std::string& e) {
        return !(e.starts_with("drop") || e.starts_with("endDrag") || e.starts_with("up"));
    });
    // The drop comes between the two: after the pointer is up, but while the drag still has its
    // object, which the drop handler reads.
    EXPECT_EQ(events, (Log{"up:Card", "drop:Zone:Card", "endDrag:Card"}));
}

TEST_F(NavigationAndTouchTest, DraggingAScrollBarMovesItsValueWithThePointer) {
    GameObject& bar = Box("Bar", canvas, 0, 0, 220, 20);
    GameObject& area = Box("Sliding Area", bar, 10, 0, 200, 20, false);
    GameObject& handle = Box("Handle", area, 10, 0, 40, 20);
    auto& scrollbar = bar.AddComponent<engine::Scrollbar>();
    scrollbar.SetHandleRect(&static_cast<engine::RectTransform&>(handle.transform()));
    // A handle of 0.2 takes 40 of the sliding area's 200 pixels, which leaves 160 to travel. At
    // value 0 it covers x 10 to 50, so the press at 20 grips it off its centre.
    scrollbar.SetSize(0.2f);
    world.RunFrame();
    pointer.Press(20, 10);
    world.RunFrame();
    pointer.Move(100, 10);  // 80 of the 160 pixels the handle can travel
    world.RunFrame();
    EXPECT_NEAR(scrollbar.value(), 0.5f, 0.001f);
    // Far past the end of the bar, so the value has to stop at 1.
    pointer.Move(400, 10);
    world.RunFrame();
    pointer.Release();
    world.RunFrame();
    EXPECT_EQ(scrollbar.value(), 1);
    scrollbar.SetDirection(engine::Scrollbar::Direction::RightToLeft);
    scrollbar.interactable = false;
    pointer.Press(200, 10);
    world.RunFrame();
    pointer.Move(100, 10);
    world.RunFrame();
    EXPECT_EQ(scrollbar.value(), 1) << "not interactable";
}

TEST_F(NavigationAndTouchTest, ArrowKeysMoveTheSelectionAndReturnSubmits) {
    // A B C on the top row, D below B; E far right and out of the navigation.
    MakeButton("A", 0, 300);
    engine::Button& b = MakeButton("B", 200, 300);
    MakeButton("C", 400, 300);
    engine::Button& d = MakeButton("D", 200, 100);
    // E lies straight to the right of C on the same row and would be a natural target from there;
    // with mode None, the step right from C goes to T instead.
    MakeButton("E", 800, 300).navigation.mode = engine::Selectable::Navigation::Mode::None;
    auto& toggle = Box("T", canvas, 600, 100, 60, 60).AddComponent<engine::Toggle>();
    world.RunFrame();
    engine::EventSystem::Of(world.engine()).SetSelectedGameObject(&b.gameObject());
    // Each move starts where the one before it ended, so the order of the rows matters. The last
    // one presses left on A, which has nothing to its left and keeps the selection.
    const std::vector<std::pair<KeyCode, const char*>> moves = {
        {KeyCode::RightArrow, "C"}, {KeyCode::RightArrow, "T"}, {KeyCode::LeftArrow, "D"},
        {KeyCode::UpArrow, "B"},    {KeyCode::LeftArrow, "A"},  {KeyCode::LeftArrow, "A"},
    };
    for (const auto& [key, expected] : moves) {
        Key(key);
        EXPECT_EQ(Selected(), expected) << KeyCodeName(key);
    }
    Key(KeyCode::Return);
    EXPECT_EQ(log, (Log{"click:A"}));
    // Explicit navigation goes where it is told, and nowhere else.
    b.navigation.mode = engine::Selectable::Navigation::Mode::Explicit;
    // Only the way down is set. A lies to the left of B, yet LeftArrow must not find it.
    b.navigation.selectOnDown = engine::Handle<engine::Selectable>(&toggle);
    engine::EventSystem::Of(world.engine()).SetSelectedGameObject(&b.gameObject());
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(Selected(), "B");
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), "T");
    // Read first, so that the check holds whatever state the toggle starts in.
    const bool was = toggle.isOn();
    Key(KeyCode::Return);
    EXPECT_NE(toggle.isOn(), was) << "Return flips a selected toggle";
    // The table above went from D up to B; with Horizontal mode the same key must do nothing.
    d.navigation.mode = engine::Selectable::Navigation::Mode::Horizontal;
    engine::EventSystem::Of(world.engine()).SetSelectedGameObject(&d.gameObject());
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Selected(), "D") << "horizontal only";
}

}  // namespace
