/*
 * Drives the event system with a scripted pointer and checks which object is hit and which events
 * it receives, in which order. Raycast tests build overlapping boxes and ask for the topmost one
 * at a point; one of them also compares the hits with the pixels drawn. Pointer tests attach
 * recording handlers to boxes, queue pointer input, run a frame to have it delivered and compare
 * the log. Taking the log empties it, so each comparison covers just the events since the last
 * one. The number of frames run between input and check is therefore part of what is tested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/image/Material.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/ui/EventSystemTestSupport.h"
#include "engine/ui/EventSystem.h"

using engine::GameObject;
using Log = std::vector<std::string>;

namespace {

// Two canvases: "Back" (sorting order 0) with a full-screen backdrop and a low box, made after "Front"
// (sorting order 5) with a box that overlaps it; then a mask, a rectangular mask and an inactive box.
struct RaycastScene {
    // The pointers belong to the scene of one Build() call and dangle once its root objects are
    // destroyed.
    GameObject *backdrop, *low, *high, *frontPanel, *later, *queued, *masked, *clipped, *mask, *hidden;
};

// Supplies a scene in which hierarchy, sorting order, render queue and masks each decide the hit
// at some point of their own, so a case can change one thing and leave the others alone.
class RaycastTest : public EventSystemFixture {
protected:
    RaycastScene Build() {
        // Front is made first but has the higher sorting order. If creation order decided, Back
        // would win where the two overlap.
        GameObject& front = AddCanvas("Front", 5);
        GameObject& back = AddCanvas("Back", 0);
        RaycastScene s{};
        s.backdrop = &Box("Backdrop", back, 0, 0, 1280, 720);
        s.low = &Box("Low", back, 0, 0, 200, 200);
        // The panel covers the screen but is never the hit itself: at (50, 50) the point goes
        // through to Low. It is there as the parent of High, so that a canvas group can be put
        // above it.
        s.frontPanel = &Box("FrontPanel", front, 0, 0, 1280, 720, false);
        s.high = &Box("High", *s.frontPanel, 100, 100, 200, 200);
        // Hierarchy order: a later sibling is drawn over an earlier one...
        Box("Earlier", back, 400, 400, 100, 100);
        s.later = &Box("Later", back, 400, 400, 100, 100);
        // ...unless the earlier one's material has a later render queue.
        s.queued = &Box("Queued", back, 600, 400, 100, 100);
        Box("Plain", back, 600, 400, 100, 100);
        auto& material = world.engine().AddAsset(std::make_unique<engine::Material>("overlay"));
        // Plain is the later sibling at the same place and would win without this queue.
        material.SetRenderQueue(4000);
        s.queued->GetComponent<engine::Image>()->SetMaterial(&material);
        s.mask = &Box("Mask", back, 800, 0, 100, 100);
        s.mask->AddComponent<engine::Mask>();
        // The box reaches from x 800 to 1100 but its mask ends at 900. A hit at 850 is inside
        // both, while at 1000 only the box's own rectangle contains the point.
        s.masked = &Box("Masked", *s.mask, 800, 0, 300, 100);
        // Same layout as the masked pair, 300 higher up. Its parent takes no hit, so a clipped
        // point falls through to Backdrop.
        GameObject& clip = Box("Clip", back, 800, 300, 100, 100, false);
        clip.AddComponent<engine::RectMask2D>();
        s.clipped = &Box("Clipped", clip, 800, 300, 300, 100);
        s.hidden = &Box("Hidden", back, 1000, 600, 100, 100);
        world.RunFrame();
        return s;
    }
};

TEST_F(RaycastTest, TheTopmostGraphicIsTheOneDrawnLast) {
    struct Case {
        const char* what;
        std::function<void(RaycastScene&)> arrange;
        float x, y;
        const char* top;
    };
    // An empty name stands for no hit. In the last case (50, 50) lies outside High, so with Back
    // disabled nothing remains there.
    const std::vector<Case> cases = {
        {"the higher sorting order wins though made first", [](RaycastScene&) {}, 150, 150, "High"},
        {"outside the front box the back canvas is hit", [](RaycastScene&) {}, 50, 50, "Low"},
        {"a later sibling is on top", [](RaycastScene&) {}, 450, 450, "Later"},
        {"a later render queue is on top", [](RaycastScene&) {}, 650, 450, "Queued"},
        {"raycastTarget off lets the point through",
         [](RaycastScene& s) { s.high->GetComponent<engine::Image>()->raycastTarget = false; }, 150, 150, "Low"},
        {"a group that does not block raycasts lets it through",
         [](RaycastScene& s) { s.frontPanel->AddComponent<engine::CanvasGroup>().blocksRaycasts = false; }, 150, 150,
         "Low"},
        {"a disabled graphic is not hit", [](RaycastScene& s) { s.high->GetComponent<engine::Image>()->SetEnabled(false); },
         150, 150, "Low"},
        {"an inactive object is not hit", [](RaycastScene& s) { s.hidden->SetActive(false); }, 1050, 650, "Backdrop"},
        {"an active one is", [](RaycastScene&) {}, 1050, 650, "Hidden"},
        {"a masked child inside the mask is hit", [](RaycastScene&) {}, 850, 50, "Masked"},
        {"a masked child outside the mask is not", [](RaycastScene&) {}, 1000, 50, "Backdrop"},
        {"a mask without a graphic hides its children",
         [](RaycastScene& s) { s.mask->GetComponent<engine::Image>()->SetEnabled(false); }, 850, 50, "Backdrop"},
        {"a child of a rectangular mask inside it is hit", [](RaycastScene&) {}, 850, 350, "Clipped"},
        {"a child of a rectangular mask outside it is not", [](RaycastScene&) {}, 1000, 350, "Backdrop"},
        {"a disabled canvas is not hit",
         [this](RaycastScene&) { world.engine().Find("Back")->GetComponent<engine::Canvas>()->SetEnabled(false); }, 50, 50,
         ""},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case.
        for (GameObject* root : world.engine().RootObjects()) world.engine().DestroyImmediate(*root);
        // Building again also undoes what the previous case arranged, such as a disabled graphic
        // or canvas.
        RaycastScene scene = Build();
        c.arrange(scene);
        EXPECT_EQ(TopAt(c.x, c.y), c.top) << c.what;
    }
}

TEST_F(RaycastTest, HitsAreInTheReverseOfTheRenderersOrder) {
    // Three overlapping colours; the colour drawn at a point is the colour of the first hit there.
    GameObject& canvas = AddCanvas("Canvas");
    // Pure colours with one full channel each, so comparing every channel with its midpoint is
    // enough to tell which box was drawn.
    const engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    const char* names[] = {"Red", "Green", "Blue"};
    // The boxes cover x 0 to 100, 40 to 140 and 80 to 180. At 10 only Red is there; at 50 Green
    // lies over Red; at 90 all three overlap and Blue is on top; at 130 Blue lies over Green; at
    // 170 Blue is alone.
    for (int i = 0; i < 3; ++i)
        Box(names[i], canvas, 40.0f * i, 0, 100, 100).GetComponent<engine::Image>()->color = colours[i];
    world.RunFrame();
    const engine::RenderTexture& screen = engine::FrameRenderer::Of(world.engine()).DrawScreen();
    for (float x : {10.0f, 50.0f, 90.0f, 130.0f, 170.0f}) {
        const auto hits = engine::EventSystem::Of(world.engine()).RaycastAll({x, 50});
        ASSERT_FALSE(hits.empty()) << x;
        const engine::Color expected = hits.front().graphic->color;
        // Pointer y counts up from the bottom while the pixel rows start at the top, so y 50 is
        // read from row height - 50. Each pixel takes four bytes. With a height of 720 that is row
        // 670.
        const std::uint8_t* px = screen.data() + (static_cast<std::size_t>(screen.height() - 50) * screen.width() + static_cast<int>(x)) * 4;
        EXPECT_EQ(px[0] > 128, expected.r > 0.5f) << x;
        EXPECT_EQ(px[1] > 128, expected.g > 0.5f) << x;
        EXPECT_EQ(px[2] > 128, expected.b > 0.5f) << x;
        // Depth must fall strictly from hit to hit, so the whole list is ordered front to back,
        // not just its first entry.
        for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i].depth, hits[i - 1].depth);
    }
}

class PointerEventsTest : public EventSystemFixture {
protected:
    // The canvas is made after the base fixture, whose world it lives in. The reference stays
    // valid as long as no test destroys this canvas.
    PointerEventsTest() : canvas(AddCanvas("Canvas")) {}
    GameObject& canvas;
};

TEST_F(PointerEventsTest, APressAndReleaseClickTheHandlerThatTheChildBubblesUpTo) {
    GameObject& panel = Box("Panel", canvas, 100, 100, 300, 200);
    Record(panel);
    Box("Label", panel, 150, 150, 50, 50);  // no handler of its own
    world.RunFrame();
    // A tap takes two frames: the press arrives in the first, the release and the click in the
    // second.
    pointer.Tap(160, 160);
    world.RunFrame();
    EXPECT_EQ(TakeLog(), (Log{"down:Panel", "initDrag:Panel", "enter:Panel"}));
    const auto& data = engine::EventSystem::Of(world.engine()).mousePointer();
    // The two fields differ on purpose. The raw press is the object under the pointer, Label; the
    // press is the ancestor that handles it, Panel.
    EXPECT_EQ(data.pointerPress.TryGet(), &panel);
    EXPECT_EQ(data.rawPointerPress->name(), "Label");
    world.RunFrame();
    EXPECT_EQ(TakeLog(), (Log{"up:Panel", "click:Panel:1"}));
    // The release clears the press, so a later release can't click the same object again.
    EXPECT_EQ(engine::EventSystem::Of(world.engine()).mousePointer().pointerPress.TryGet(), nullptr);
}

TEST_F(PointerEventsTest, AReleaseOverAnotherObjectIsNoClick) {
    Record(Box("A", canvas, 0, 0, 100, 100));
    Record(Box("B", canvas, 200, 0, 100, 100));
    world.RunFrame();
    pointer.Press(50, 50);
    world.RunFrame();
    pointer.Move(250, 40);  // 200 px: a drag of A
    world.RunFrame();
    pointer.Release();
    world.RunFrame();
    // Enter and exit follow the pointer to B, while the drag and the release stay with A, where
    // the press was. Pressed and released objects differ, so neither gets a click.
    EXPECT_EQ(TakeLog(), (Log{"down:A", "initDrag:A", "enter:A", "exit:A", "enter:B", "beginDrag:A", "drag:A", "up:A",
                              "endDrag:A"}));
}

TEST_F(PointerEventsTest, MovesBelowTheDragThresholdStillClickAndLongerOnesDrag) {
    struct Case {
        float move;
        int threshold;
        Log expected;
    };
    // A drag begins once the distance reaches the threshold: 9 stays below 10, but exactly 10 is
    // enough. The last two rows change the threshold, so 3 px drags at 2 and 30 px does not at 50.
    const std::vector<Case> cases = {
        {9, 10, {"down:Box", "initDrag:Box", "up:Box", "click:Box:1"}},
        // The box handles its own drag: the release over it is still a click, before the drag ends.
        {10, 10, {"down:Box", "initDrag:Box", "beginDrag:Box", "drag:Box", "up:Box", "click:Box:1", "endDrag:Box"}},
        {3, 2, {"down:Box", "initDrag:Box", "beginDrag:Box", "drag:Box", "up:Box", "click:Box:1", "endDrag:Box"}},
        {30, 50, {"down:Box", "initDrag:Box", "up:Box", "click:Box:1"}},
    };
    Record(Box("Box", canvas, 0, 0, 200, 200));
    // Brings the pointer over the box before the loop, so that the enter event is dropped by the
    // first TakeLog() and appears in no case.
    pointer.Move(100, 100);
    world.RunFrame();
    for (const Case& c : cases) {
        engine::EventSystem::Of(world.engine()).pixelDragThreshold = c.threshold;
        TakeLog();
        pointer.Press(100, 100);
        world.RunFrame();
        pointer.Move(100 + c.move, 100);
        world.RunFrame();
        pointer.Release();
        // Returns to the start in the same frame as the release. The point is still inside the
        // box, so there is no exit and the next case starts from the same state.
        pointer.Move(100, 100);
        world.RunFrame();
        world.RunFor(1);  // no double click with the next case
        EXPECT_EQ(TakeLog(), c.expected) << c.move << " px, threshold " << c.threshold;
    }
}

TEST_F(PointerEventsTest, AnotherDragMoveAtEachFrameUntilTheRelease) {
    Record(Box("Box", canvas, 0, 0, 400, 400));
    pointer.Press(10, 10);
    world.RunFrame();
    for (float x : {30.0f, 30.0f, 60.0f, 90.0f}) {  // the second stays put: no drag event
        pointer.Move(x, 10);
        world.RunFrame();
    }
    // Four moves were made and one of them changed nothing, so three drag events are expected. The
    // release itself adds none.
    pointer.Release();
    world.RunFrame();
    EXPECT_EQ(TakeLog(), (Log{"down:Box", "initDrag:Box", "enter:Box", "beginDrag:Box", "drag:Box", "drag:Box", "drag:Box",
                              "up:Box", "click:Box:1", "endDrag:Box"}));
}

// Takes presses and clicks only, as a button does.
class ClickRecorder : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
public:
    // Has to be set right after the component is added, since each handler writes through it
    // without a check. The component does not own the vector.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(engine::PointerEventData&) override { log->push_back("down:" + gameObject().name()); }
    void OnPointerUp(engine::PointerEventData&) override { log->push_back("up:" + gameObject().name()); }
    void OnPointerClick(engine::PointerEventData&) override { log->push_back("click:" + gameObject().name()); }
};

TEST_F(PointerEventsTest, ADragTakesTheClickAwayOnlyWhenAnotherObjectHandlesTheDrag) {
    // "List" handles drags; "Row" inside it is pressed. The row's release after a drag of the list is no
    // click, and the row hears its release when the drag begins; a row that is its own drag handler
    // keeps its click.
    struct Case {
        const char* what;
        bool rowDrags;
        Log expected;
    };
    // In the first row "up:Row" comes between the list's beginDrag and its first drag: the press
    // is taken from the row as soon as the list starts dragging, and no click can follow. In the
    // second row the press is kept, so the release comes after the drag and still clicks.
    const std::vector<Case> cases = {
        {"the list drags", false, {"down:Row", "beginDrag:List", "up:Row", "drag:List", "endDrag:List"}},
        {"the row drags", true, {"down:Row", "beginDrag:Row", "drag:Row", "up:Row", "click:Row:1", "endDrag:Row"}},
    };
    for (const Case& c : cases) {
        for (GameObject* root : world.engine().RootObjects())
            if (root != &canvas) world.engine().DestroyImmediate(*root);
        // Walks over a copy, since destroying a child changes the list of children during the
        // loop.
        for (engine::Transform* child : std::vector<engine::Transform*>(canvas.transform().children()))
            world.engine().DestroyImmediate(child->gameObject());
        GameObject& list = Box("List", canvas, 0, 0, 400, 400);
        Record(list);
        GameObject& row = Box("Row", list, 0, 0, 400, 100);
        // The recorder handles drags, so the row keeps its own. ClickRecorder has no drag handler,
        // which lets the drag pass up to the list.
        if (c.rowDrags) Record(row);
        else row.AddComponent<ClickRecorder>().log = &log;
        world.RunFrame();
        TakeLog();
        pointer.Press(50, 50);
        world.RunFrame();
        pointer.Move(100, 50);  // 50 px
        world.RunFrame();
        pointer.Release();
        world.RunFrame();
        world.RunFor(1);
        Log events = TakeLog();
        // The remaining events are about who gets the press, the drag and the click. Hover and
        // drag preparation are left out, as they would only add noise to the comparison.
        std::erase_if(events, [](const std::string& e) {
            return e.starts_with("initDrag") || e.starts_with("enter") || e.starts_with("exit");
        });
        EXPECT_EQ(events, c.expected) << c.what;
    }
}

TEST_F(PointerEventsTest, TwoClicksWithinTheDoubleClickTimeCountTwo) {
    Record(Box("Box", canvas, 0, 0, 200, 200));
    // Each call empties the log, so the second comparison sees just the click made after the
    // pause.
    auto clicks = [&] {
        Log out;
        for (const std::string& e : TakeLog())
            if (e.starts_with("click")) out.push_back(e);
        return out;
    };
    pointer.Tap(50, 50);
    world.RunFrames(2);
    pointer.Tap(50, 50);
    world.RunFrames(2);
    pointer.Tap(50, 50);
    world.RunFrames(2);
    // The count goes on rising for each click in time; it does not start again after two.
    EXPECT_EQ(clicks(), (Log{"click:Box:1", "click:Box:2", "click:Box:3"}));
    // Just past the limit, measured from the last click, so the next one counts as 1 again.
    world.RunFor(engine::EventSystem::kDoubleClickTime + 0.05);
    pointer.Tap(50, 50);
    world.RunFrames(2);
    EXPECT_EQ(clicks(), (Log{"click:Box:1"}));
}

TEST_F(PointerEventsTest, EnterAndExitFollowTheHierarchyDifference) {
    GameObject& outer = Box("Outer", canvas, 0, 0, 400, 400);
    GameObject& inner = Box("Inner", outer, 0, 0, 100, 100);
    Record(outer);
    Record(inner);
    Record(Box("Sibling", canvas, 500, 0, 100, 100));
    struct Step {
        float x, y;
        Log expected;
    };
    // Each step starts from where the last one left the pointer, so the order can't be changed.
    // Moving from Inner to Outer exits Inner alone, because Outer is an ancestor they share.
    // Moving to Sibling leaves both, as it is outside Outer.
    const std::vector<Step> steps = {
        {50, 50, {"enter:Inner", "enter:Outer"}},  // the deepest first
        {60, 60, {}},                               // still inside
        {300, 300, {"exit:Inner"}},                 // Outer stays entered
        {50, 50, {"enter:Inner"}},
        {550, 50, {"exit:Inner", "exit:Outer", "enter:Sibling"}},
        {900, 600, {"exit:Sibling"}},  // over nothing
    };
    for (const Step& s : steps) {
        pointer.Move(s.x, s.y);
        world.RunFrame();
        EXPECT_EQ(TakeLog(), s.expected) << s.x << ", " << s.y;
    }
}

TEST_F(PointerEventsTest, TheScrollWheelGoesToTheNearestScrollHandler) {
    GameObject& list = Box("List", canvas, 0, 0, 400, 400);
    Record(list);
    // Row lies under the pointer but handles nothing, so the scroll has to travel up to List.
    Box("Row", list, 0, 0, 400, 50);
    pointer.Move(20, 20);
    world.RunFrame();
    TakeLog();
    pointer.Scroll(0, 2);
    pointer.Scroll(0, 1);  // the moves of a frame add up
    world.RunFrame();
    world.RunFrame();  // nothing in this frame
    // One event with 2 + 1 = 3. A scroll amount kept over into the second frame would show up as
    // another entry.
    EXPECT_EQ(TakeLog(), (Log{"scroll:List:3"}));
}

TEST_F(PointerEventsTest, APressSelectsASelectableAndDeselectsThePreviousOne) {
    GameObject& a = Box("A", canvas, 0, 0, 100, 100);
    GameObject& b = Box("B", canvas, 200, 0, 100, 100);
    Box("Plain", canvas, 400, 0, 100, 100);
    a.AddComponent<engine::Selectable>();
    b.AddComponent<engine::Selectable>();
    Record(a);
    Record(b);
    engine::EventSystem& events = engine::EventSystem::Of(world.engine());
    auto selections = [&] {
        Log out;
        for (const std::string& e : TakeLog())
            if (e.find("elect") != std::string::npos) out.push_back(e);  // select, deselect, updateSelected
        return out;
    };
    pointer.Tap(50, 50);
    world.RunFrames(3);
    EXPECT_EQ(events.currentSelectedGameObject(), &a);
    // Of the three frames, the first delivers the press and selects A. The other two each send one
    // update.
    EXPECT_EQ(selections(), (Log{"select:A", "updateSelected:A", "updateSelected:A"}));  // once a frame after
    pointer.Tap(250, 50);
    world.RunFrame();
    // The update goes to the old selection first, then the press moves it: A still gets its update
    // in the frame in which it is deselected.
    EXPECT_EQ(selections(), (Log{"updateSelected:A", "deselect:A", "select:B"}));
    EXPECT_EQ(events.currentSelectedGameObject(), &b);
    world.RunFrame();
    pointer.Tap(450, 50);  // not selectable: the selection goes
    world.RunFrames(2);
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
    // The first update is from the frame run before the tap. The second comes in the tap's first
    // frame, just ahead of the deselection, and the last frame has nothing selected to update.
    EXPECT_EQ(selections(), (Log{"updateSelected:B", "updateSelected:B", "deselect:B"}));
    // Nothing is selected at this point, so a selection made by mistake would show.
    a.GetComponent<engine::Selectable>()->interactable = false;
    pointer.Tap(50, 50);  // a control that is not interactable is not selected
    world.RunFrames(2);
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
    events.SetSelectedGameObject(&b);
    events.SetSelectedGameObject(&b);  // the same again: nothing
    // Setting the selection from code takes effect at once; no frame is run before the log is
    // read.
    EXPECT_EQ(selections(), (Log{"select:B"}));
}

TEST_F(PointerEventsTest, AHandlerThatThrowsIsLoggedAndTheOthersAndLaterFramesStillWork) {
    GameObject& box = Box("Box", canvas, 0, 0, 100, 100);
    // The handler logs the event before it throws, which is why both "down" entries are expected
    // below.
    Record(box).throwOn = "down";
    Record(box);  // a second handler on the same object
    pointer.Tap(50, 50);
    world.RunFrame();
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("down failed on Box"), std::string::npos);
    world.RunFrame();
    // Every event appears twice, once for each recorder. The one that threw is not dropped: it
    // still receives the later events of this frame and those of the next.
    EXPECT_EQ(TakeLog(), (Log{"down:Box", "down:Box", "initDrag:Box", "initDrag:Box", "enter:Box", "enter:Box", "up:Box",
                              "up:Box", "click:Box:1", "click:Box:1"}));
    // Counted again after the release, so the failure is neither reported twice nor followed by
    // another.
    EXPECT_EQ(exceptions.size(), 1u);
}

TEST_F(PointerEventsTest, AHandlerThatDestroysItsObjectEndsItsEventsCleanly) {
    GameObject& box = Box("Box", canvas, 0, 0, 100, 100);
    Record(box).throwOn = "none";
    struct Destroyer : engine::Behaviour, engine::IPointerDownHandler {
        // Destroys the object, and with it this component, while its own handler is still running.
        // Nothing may touch the component after this call.
        void OnPointerDown(engine::PointerEventData&) override { engine().DestroyImmediate(gameObject()); }
    };
    // Added after the recorder, so the recorder has logged the press before the object goes.
    box.AddComponent<Destroyer>();
    pointer.Press(50, 50);
    world.RunFrame();
    pointer.Move(80, 50);
    world.RunFrame();
    pointer.Release();
    world.RunFrame();
    // The later move and release find no pressed object: no drag, no release event and no click,
    // and nothing is logged as an error.
    EXPECT_EQ(TakeLog(), (Log{"down:Box"}));
    EXPECT_TRUE(exceptions.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(PointerEventsTest, NoPointerInputCostsNothingAndFindsNothing) {
    // The box covers the whole screen including (0, 0), so a pointer assumed to start there would
    // enter it and fail the test.
    Record(Box("Box", canvas, 0, 0, 1280, 720));
    world.RunFrames(3);  // the mouse has not been seen: no enter at (0, 0)
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(engine::EventSystem::Of(world.engine()).IsPointerOverGameObject());
    pointer.Move(1, 1);
    world.RunFrame();
    EXPECT_EQ(TakeLog(), (Log{"enter:Box"}));
    EXPECT_TRUE(engine::EventSystem::Of(world.engine()).IsPointerOverGameObject());
}

}  // namespace
