// The controls on the event system: buttons, toggles and their groups, and sliders driven by scripted
// pointer input, as scene files describe them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/assets/SceneLoader.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/EventSystemTestSupport.h"
#include "engine/input/Input.h"

using engine::GameObject;

namespace {

// Tests here load a scene or build a canvas themselves, then act through the pointer, so a click
// has to pass the raycast and the event system before it reaches a control.
class UIControlsTest : public EventSystemFixture {
protected:
    // Takes a bare name or a path from the root. It throws on a missing object or component, since
    // a reference cannot stand for nothing, and that ends the test with the path in the report.
    template <class T>
    T& Get(const std::string& path) {
        GameObject* go = world.engine().Find(path);
        if (!go) throw std::runtime_error("no object " + path);
        T* c = go->GetComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }
    // The position is in screen pixels, with y counted from the bottom. The two frames let the
    // press and the release be handled before the caller looks at the result.
    void Tap(float x, float y) {
        pointer.Tap(x, y);
        world.RunFrames(2);
        world.RunFor(1);  // apart from the next tap: no double click
    }
};

// Boxes 100 px wide at x = 0, 200, 400... along the bottom of the screen.
const char* kButtons = R"({"objects": [{"name": "Canvas", "rect": true, "components": [{"type": "Canvas"}], "children": [
  {"name": "Open", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
   "components": [{"type": "Image"}, {"type": "Button"}],
   "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 "components": [{"type": "Text", "fields": {"text": "open"}}]}]},
  {"name": "Locked", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [200, 0],
                              "sizeDelta": [100, 100]},
   "components": [{"type": "Image"}, {"type": "Button", "fields": {"interactable": false}}]},
  {"name": "Group", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "components": [{"type": "CanvasGroup", "fields": {"interactable": false}}], "children": [
    {"name": "Grouped", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [400, 0],
                                 "sizeDelta": [100, 100]},
     "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]})";

TEST_F(UIControlsTest, AButtonClicksOnlyWhenItAndItsGroupsAreInteractable) {
    engine::SceneLoader::LoadSceneFromText(kButtons, "buttons.json");
    std::vector<std::string> clicks;
    // The name is captured by value because the loop variable changes; the list is captured by
    // reference and outlives the taps.
    for (const char* name : {"Open", "Locked", "Grouped"})
        Get<engine::Button>(name).onClick->AddListener([&clicks, name] { clicks.push_back(name); });
    world.RunFrame();
    Tap(50, 50);    // on the label: bubbles up to the button
    Tap(250, 50);   // not interactable
    Tap(450, 50);   // its group is not interactable
    EXPECT_EQ(clicks, (std::vector<std::string>{"Open"}));
    // Both flags are changed on live objects without a reload, and the taps that were refused
    // above now click. Interactability is thus taken as it stands at the time of the tap.
    Get<engine::CanvasGroup>("Group").interactable = true;
    Get<engine::Button>("Locked").interactable = true;
    Tap(250, 50);
    Tap(450, 50);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Open", "Locked", "Grouped"}));
    // A queued click goes through the same handler, and the same rules.
    Get<engine::Button>("Locked").interactable = false;
    // The label has no button of its own, so this click climbs to "Open" as the tap on it did. The
    // one for "Locked" is dropped, which leaves a single new entry.
    engine::InputState::Of(world.engine()).QueueClick("Label");
    engine::InputState::Of(world.engine()).QueueClick("Locked");
    world.RunFrame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Open", "Locked", "Grouped", "Open"}));
}

TEST_F(UIControlsTest, TheRightButtonDoesNotClick) {
    engine::SceneLoader::LoadSceneFromText(kButtons, "buttons.json");
    int clicks = 0;
    Get<engine::Button>("Open").onClick->AddListener([&] { ++clicks; });
    world.RunFrame();
    // The last argument picks the right button. Press and release happen on the same spot in
    // successive frames, so nothing but the button used keeps this from being a click.
    pointer.Press(50, 50, 1);
    world.RunFrame();
    pointer.Release(1);
    world.RunFrame();
    EXPECT_EQ(clicks, 0);
}

// Three options in a group, each with a check mark, side by side 100 px apart.
std::string Options(bool allowSwitchOff, const char* firstOn) {
    // Collects the JSON of the three options, to be placed among the canvas's children at the end.
    std::string options;
    for (int i = 0; i < 3; ++i) {
        // The name also decides which option starts on: it is compared with firstOn, so a string
        // that matches no option leaves all three off.
        const std::string name = "Option" + std::to_string(i);
        // Each option is 90 px wide and starts at i * 100, so Option1 covers 100 to 190 and a tap
        // at x = 150 hits it. The check mark is no raycast target and cannot take the tap from the
        // toggle. The toggle refers to it by path although it stands later in the text, so
        // references are resolved once the objects exist.
        options += std::string(i ? "," : "") + R"({"name": ")" + name +
                   R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
                   std::to_string(i * 100) + R"(, 0], "sizeDelta": [90, 90]}, "components": [{"type": "Image"},
             {"type": "Toggle", "fields": {"isOn": )" + (name == firstOn ? "true" : "false") +
                   R"(, "graphic": {"ref": "Canvas/)" + name + R"(/Check", "component": "Image"},
                                          "group": {"ref": "Canvas", "component": "ToggleGroup"}}}],
             "children": [{"name": "Check", "rect": true, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]}]})";
    }
    // The group sits on the canvas itself, which is the object the options name in their "group"
    // field.
    return R"({"objects": [{"name": "Canvas", "rect": true, "components": [{"type": "Canvas"},
              {"type": "ToggleGroup", "fields": {"allowSwitchOff": )" +
           std::string(allowSwitchOff ? "true" : "false") + R"(}}], "children": [)" + options + "]}]}";
}

TEST_F(UIControlsTest, AToggleGroupKeepsOneOptionOnAndTheCheckMarksFollow) {
    engine::SceneLoader::LoadSceneFromText(Options(false, "none"), "options.json");
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Option" + std::to_string(i);
        // The listeners are added after loading but before the first frame, early enough to hear
        // the group turn its first option on.
        Get<engine::Toggle>(name).onValueChanged->AddListener(
            [&changes, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
    }
    world.RunFrame();
    // None on at the start: the first is turned on.
    EXPECT_EQ(changes, (std::vector<std::string>{"Option0 on"}));
    // Draws the check marks as text, x for shown and - for hidden. A toggle shows its state by
    // enabling or disabling the mark's Image, so that is what is read.
    auto checks = [&] {
        std::string shown;
        for (int i = 0; i < 3; ++i)
            shown += world.engine().Find("Canvas/Option" + std::to_string(i) + "/Check")->GetComponent<engine::Image>()->enabled()
                         ? "x"
                         : "-";
        return shown;
    };
    EXPECT_EQ(checks(), "x--");
    changes.clear();
    Tap(150, 50);
    // The old option reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"Option0 off", "Option1 on"}));
    EXPECT_EQ(checks(), "-x-");
    changes.clear();
    Tap(150, 50);  // the one that is on stays on
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(Get<engine::Toggle>("Option1").isOn());
    // Option2 now refuses the tap below, so Option1 stays on and no listener is called.
    Get<engine::Toggle>("Option2").interactable = false;
    Tap(250, 50);
    EXPECT_TRUE(changes.empty());
    // Code may still set a toggle that is not interactable. The listeners stay silent, but the
    // group does its work: Option1 goes off, and the marks change from -x- to --x.
    Get<engine::Toggle>("Option2").SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(checks(), "--x");
    auto& group = Get<engine::ToggleGroup>("Canvas");
    // An ASSERT, as the next line reads the first element.
    ASSERT_EQ(group.ActiveToggles().size(), 1u);
    EXPECT_EQ(group.ActiveToggles()[0], &Get<engine::Toggle>("Option2"));
    // Goes past the group's own rule: with allowSwitchOff false a tap cannot turn the last option
    // off, but this call leaves none on.
    group.SetAllTogglesOff();
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(checks(), "---");
}

TEST_F(UIControlsTest, AGroupThatAllowsSwitchOffLetsTheLastOptionGoOff) {
    engine::SceneLoader::LoadSceneFromText(Options(true, "Option2"), "options.json");
    world.RunFrame();
    EXPECT_TRUE(Get<engine::Toggle>("Option2").isOn());
    EXPECT_FALSE(Get<engine::Toggle>("Option0").isOn());
    // Option2 covers 200 to 290 and is the one that is on. In a group that did not allow switching
    // off, this tap would change nothing.
    Tap(250, 50);
    EXPECT_FALSE(Get<engine::ToggleGroup>("Canvas").AnyTogglesOn());
    // From none on, the first tap turns Option0 on and the second moves to Option1. Allowing none
    // does not mean allowing two.
    Tap(50, 50);
    Tap(150, 50);
    EXPECT_FALSE(Get<engine::Toggle>("Option0").isOn());
    EXPECT_TRUE(Get<engine::Toggle>("Option1").isOn());
}

TEST_F(UIControlsTest, AToggleOutsideAGroupFlipsAtEachClick) {
    GameObject& canvas = AddCanvas("Canvas");
    // Built in code, so no field is read from a scene and no group is set: the toggle has its
    // defaults.
    auto& toggle = Box("Check", canvas, 0, 0, 100, 100).AddComponent<engine::Toggle>();
    std::vector<bool> seen;
    toggle.onValueChanged->AddListener([&](bool on) { seen.push_back(on); });
    world.RunFrame();
    EXPECT_TRUE(toggle.isOn());  // on unless set
    Tap(50, 50);
    Tap(50, 50);
    // It starts on, so the first tap turns it off and the second on again, with one report for
    // each.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

// A slider 200 px long from x = 100, its fill area as long, at the bottom of the screen.
std::string SliderScene(const std::string& fields) {
    // The extra fields are pasted in right after "handleRect", so they must be empty or begin with
    // a comma. The fill is no raycast target, so presses land on the slider's own image, and it
    // starts with both x anchors at 0, which is no width.
    return R"({"objects": [{"name": "Canvas", "rect": true, "components": [{"type": "Canvas"}], "children": [
      {"name": "Slider", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 0],
                                  "sizeDelta": [200, 40]},
       "components": [{"type": "Image"}, {"type": "Slider", "fields": {"fillRect": {"ref": "Canvas/Slider/Area/Fill"},
                                                                      "handleRect": null)" + fields + R"(}}],
       "children": [{"name": "Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
         {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
          "components": [{"type": "Image", "fields": {"raycastTarget": false}}]}]}]}]}]})";
}

TEST_F(UIControlsTest, DraggingASliderSetsItsValueFromThePointer) {
    engine::SceneLoader::LoadSceneFromText(SliderScene(""), "slider.json");
    auto& slider = Get<engine::Slider>("Slider");
    std::vector<float> seen;
    slider.onValueChanged->AddListener([&](float v) { seen.push_back(v); });
    world.RunFrame();
    // The value is the distance from the left edge over the length: (150 - 100) / 200 = 0.25.
    pointer.Press(150, 20);  // a quarter along: at once, no threshold
    world.RunFrame();
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    // (152 - 100) / 200 = 0.26.
    pointer.Move(152, 20);  // a 2 px move drags already
    world.RunFrame();
    EXPECT_FLOAT_EQ(slider.value(), 0.26f);
    // x gives (250 - 100) / 200 = 0.75. The height plays no part in a horizontal slider, and the
    // drag holds on to the pointer after it has left the rectangle.
    pointer.Move(250, 300);  // off the slider and above it: still dragged
    world.RunFrame();
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    // 800 px along a length of 200 would be 4, which is clamped to the maximum of 1.
    pointer.Move(900, 20);
    world.RunFrame();
    EXPECT_FLOAT_EQ(slider.value(), 1);
    pointer.Release();
    world.RunFrame();
    // x = 100 is the slider's left end, so a drag still running would add a 0 to the list.
    pointer.Move(100, 20);  // released: moving changes nothing
    world.RunFrame();
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.26f, 0.75f, 1}));
    // The fill follows: its right anchor is the value.
    EXPECT_FLOAT_EQ(dynamic_cast<engine::RectTransform&>(world.engine().Find("Canvas/Slider/Area/Fill")->transform()).anchorMax().x, 1);
}

TEST_F(UIControlsTest, SliderBoundsDirectionAndInteractability) {
    // The slider starts at x = 100 and is 200 px long, so a press at 150 is a quarter along. From
    // -1 to 1 that gives -1 + 0.25 * 2 = -0.5, and from right to left 1 - 0.25 = 0.75. The slider
    // that is not interactable keeps the 0.5 its scene gave it.
    struct Case {
        const char* fields;
        float pressX;
        float value;
    };
    const std::vector<Case> cases = {
        {R"(, "minValue": 0, "maxValue": 10, "wholeNumbers": true)", 162, 3},  // 3.1 rounded
        {R"(, "minValue": -1, "maxValue": 1)", 150, -0.5f},
        {R"(, "direction": "RightToLeft")", 150, 0.75f},
        {R"(, "interactable": false, "value": 0.5)", 150, 0.5f},
    };
    for (const Case& c : cases) {
        // Each case loads its scene into the same world, and the slider is looked up again after
        // the press, as a reference from an earlier case would belong to another slider.
        engine::SceneLoader::LoadSceneFromText(SliderScene(c.fields), "slider.json");
        world.RunFrame();
        pointer.Press(c.pressX, 20);
        world.RunFrame();
        // Ends the drag before the next scene is loaded, so that no held pointer carries over into
        // it.
        pointer.Release();
        world.RunFrame();
        EXPECT_FLOAT_EQ(Get<engine::Slider>("Slider").value(), c.value) << c.fields;
    }
}

TEST_F(UIControlsTest, BadControlFieldsAreRefusedWithTheFieldNamed) {
    struct Case {
        std::string scene;
        // A word the error's full message must contain: the field at fault, or the component type
        // that a reference failed to find.
        const char* mentions;
    };
    // A minimum of 2 over a maximum of 1 is reported under maxValue. In the fourth case the object
    // exists but has no ToggleGroup, so the message has to name that type. The last three scenes
    // have no canvas, as the fields are checked while loading.
    const std::vector<Case> cases = {
        {SliderScene(R"(, "minValue": 2, "maxValue": 1)"), "maxValue"},
        {SliderScene(R"(, "direction": "Sideways")"), "direction"},
        {R"({"objects": [{"name": "T", "components": [{"type": "Toggle", "fields": {"isOn": 3}}]}]})", "isOn"},
        {R"({"objects": [{"name": "T", "components": [{"type": "Toggle", "fields": {"group": {"ref": "T"}}}]}]})", "ToggleGroup"},
        {R"({"objects": [{"name": "G", "components": [{"type": "ToggleGroup", "fields": {"allowSwitchOff": "yes"}}]}]})",
         "allowSwitchOff"},
    };
    for (const Case& c : cases) {
        try {
            engine::SceneLoader::LoadSceneFromText(c.scene, "bad.json");
            // Runs when the scene was loaded without an error; the remaining cases are still
            // tried.
            ADD_FAILURE() << "accepted: " << c.mentions;
        } catch (const engine::SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace
