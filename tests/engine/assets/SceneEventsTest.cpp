// Events of controls bound in scene and prefab files to named methods of objects of the same file:
// the calls they make, with the event's own value or the file's argument, and the refusals of names,
// targets and value kinds that do not fit.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using engine::testing::World;

namespace {

// A button that hides the help panel and names itself in the status line, a toggle that shows the help
// panel as it is switched, a slider whose value another slider follows, and a field whose text the
// status line shows.
const char* kScene = R"({"objects": [{"name": "Canvas_UI", "rect": true, "children": [
    {"name": "Help", "rect": true},
    {"name": "Status", "rect": true, "components": [{"type": "Text"}]},
    {"name": "Follower", "rect": true, "components": [{"type": "Slider", "fields": {"maxValue": 10}}]},
    {"name": "Close", "rect": true, "components": [{"type": "Button", "events": {"onClick": [
        {"target": "Canvas_UI/Help", "method": "SetActive", "argument": false},
        {"target": "Canvas_UI/Status", "component": "Text", "method": "SetText", "argument": "closed"}]}}]},
    {"name": "ShowHelp", "rect": true, "components": [{"type": "Toggle", "events": {"onValueChanged": [
        {"target": "Canvas_UI/Help", "component": "GameObject", "method": "SetActive"}]}}]},
    {"name": "Volume", "rect": true, "components": [{"type": "Slider", "fields": {"maxValue": 10}, "events": {
        "onValueChanged": [{"target": "Canvas_UI/Follower", "component": "Slider", "method": "SetValue"}]}}]},
    {"name": "Name", "rect": true, "components": [{"type": "InputField", "events": {"onEndEdit": [
        {"target": "Canvas_UI/Status", "component": "Text", "method": "SetText"}]}}]}
]}]})";

template <class T>
T& Get(World& world, const std::string& path) {
    return *world.engine().Find(path)->GetComponent<T>();
}

TEST(SceneEvents, BoundEventsCallTheirMethodsWithTheEventValueOrTheArgument) {
    World world;
    engine::SceneLoader::LoadSceneFromText(kScene, "events.json");
    engine::GameObject& help = *world.engine().Find("Canvas_UI/Help");

    Get<engine::Toggle>(world, "Canvas_UI/ShowHelp").SetIsOn(false);
    EXPECT_FALSE(help.activeSelf());
    Get<engine::Toggle>(world, "Canvas_UI/ShowHelp").SetIsOn(true);
    EXPECT_TRUE(help.activeSelf());

    ASSERT_TRUE(Get<engine::Button>(world, "Canvas_UI/Close").Press());
    EXPECT_FALSE(help.activeSelf());
    EXPECT_EQ(Get<engine::Text>(world, "Canvas_UI/Status").text, "closed");

    Get<engine::Slider>(world, "Canvas_UI/Volume").SetValue(7.5f);
    EXPECT_FLOAT_EQ(Get<engine::Slider>(world, "Canvas_UI/Follower").value(), 7.5f);

    auto& name = Get<engine::InputField>(world, "Canvas_UI/Name");
    name.SetText("小明");
    EXPECT_EQ(Get<engine::Text>(world, "Canvas_UI/Status").text, "closed");  // only when the edit ends
    name.onEndEdit->Invoke(name.text());
    EXPECT_EQ(Get<engine::Text>(world, "Canvas_UI/Status").text, "小明");
}

TEST(SceneEvents, TargetDestroyedLaterIsSkipped) {
    World world;
    engine::SceneLoader::LoadSceneFromText(kScene, "events.json");
    engine::GameObject& help = *world.engine().Find("Canvas_UI/Help");
    world.engine().DestroyImmediate(*world.engine().Find("Canvas_UI/Status"));
    EXPECT_TRUE(Get<engine::Button>(world, "Canvas_UI/Close").Press());
    EXPECT_FALSE(help.activeSelf());
}

TEST(SceneEvents, PrefabInstancesBindWithinThemselves) {
    World world;
    const char* prefab = R"({"prefab": {"name": "Dialog", "rect": true, "children": [
        {"name": "Body", "rect": true},
        {"name": "Ok", "rect": true, "components": [{"type": "Button", "events": {"onClick": [
            {"target": "Dialog/Body", "method": "SetActive", "argument": false}]}}]}]}})";
    auto templ = engine::Prefab::FromText(prefab, "dialog.prefab");
    engine::GameObject& a = templ.Instantiate();
    engine::GameObject& b = templ.Instantiate();
    ASSERT_TRUE(a.transform().Find("Ok")->gameObject().GetComponent<engine::Button>()->Press());
    EXPECT_FALSE(a.transform().Find("Body")->gameObject().activeSelf());
    EXPECT_TRUE(b.transform().Find("Body")->gameObject().activeSelf());
}

struct BadBinding {
    const char* what;
    const char* component;  // the Close button's component, events and all
    const char* location;
    const char* reason;     // a part of the reason
};

class SceneEventsRefused : public ::testing::TestWithParam<BadBinding> {};

TEST_P(SceneEventsRefused, WithPlaceAndReasonLeavingTheSceneAlone) {
    const BadBinding& c = GetParam();
    World world;
    const std::string text = std::string(R"({"objects": [{"name": "Canvas_UI", "rect": true, "children": [
        {"name": "Help", "rect": true, "components": [{"type": "Text"}]},
        {"name": "Close", "rect": true, "components": [)") + c.component + "]}]}]}";
    try {
        engine::SceneLoader::LoadSceneFromText(text, "bad.json");
        ADD_FAILURE() << "accepted: " << c.what;
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(e.location(), c.location) << e.what();
        EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
    }
    EXPECT_EQ(world.engine().ObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneEventsRefused,
    ::testing::Values(
        BadBinding{"unknown event", R"({"type": "Button", "events": {"onPress": []}})",
                   "/objects/0/children/1/components/0/events/onPress", "a Button has no event 'onPress' (it has: onClick)"},
        BadBinding{"events not an object", R"({"type": "Button", "events": []})",
                   "/objects/0/children/1/components/0/events", "expected an object of events"},
        BadBinding{"calls not an array", R"({"type": "Button", "events": {"onClick": {}}})",
                   "/objects/0/children/1/components/0/events/onClick", "expected an array of calls"},
        BadBinding{"missing target", R"({"type": "Button", "events": {"onClick": [{"method": "SetActive"}]}})",
                   "/objects/0/children/1/components/0/events/onClick/0", "a call needs a \"target\""},
        BadBinding{"missing method", R"({"type": "Button", "events": {"onClick": [{"target": "Canvas_UI/Help"}]}})",
                   "/objects/0/children/1/components/0/events/onClick/0", "a call needs a \"method\""},
        BadBinding{"unknown key in a call",
                   R"({"type": "Button", "events": {"onClick": [{"target": "Canvas_UI/Help", "method": "SetActive",
                       "argument": true, "args": 1}]}})",
                   "/objects/0/children/1/components/0/events/onClick/0/args", "unknown field"},
        BadBinding{"target not in the file",
                   R"({"type": "Button", "events": {"onClick": [{"target": "Canvas_UI/Gone", "method": "SetActive",
                       "argument": true}]}})",
                   "/objects/0/children/1/components/0/events/onClick/0/target", "no object at 'Canvas_UI/Gone'"},
        BadBinding{"target without the component",
                   R"({"type": "Button", "events": {"onClick": [{"target": "Canvas_UI/Help", "component": "Slider",
                       "method": "SetValue", "argument": 1}]}})",
                   "/objects/0/children/1/components/0/events/onClick/0/target", "'Canvas_UI/Help' has no Slider"},
        BadBinding{"unknown method",
                   R"({"type": "Button", "events": {"onClick": [{"target": "Canvas_UI/Help", "component": "Text",
                       "method": "Explode"}]}})",
                   "/objects/0/children/1/components/0/events/onClick/0/method",
                   "the Text at 'Canvas_UI/Help' has no method 'Explode' that events can call (it has: SetEnabled, SetText)"},
        BadBinding{"click gives no value", R"({"type": "Button", "events": {"onClick": [{"target": "Canvas_UI/Help",
                       "method": "SetActive"}]}})",
                   "/objects/0/children/1/components/0/events/onClick/0",
                   "the event onClick carries nothing and GameObject.SetActive takes a boolean: give the call an \"argument\""},
        BadBinding{"argument of the wrong kind", R"({"type": "Button", "events": {"onClick": [{"target": "Canvas_UI/Help",
                       "method": "SetActive", "argument": "yes"}]}})",
                   "/objects/0/children/1/components/0/events/onClick/0/argument",
                   "GameObject.SetActive takes a boolean, not a text"},
        BadBinding{"argument neither flag, number nor text",
                   R"({"type": "Button", "events": {"onClick": [{"target": "Canvas_UI/Help", "method": "SetActive",
                       "argument": [true]}]}})",
                   "/objects/0/children/1/components/0/events/onClick/0/argument", "an argument is a boolean"},
        BadBinding{"event value of the wrong kind",
                   R"({"type": "Slider", "events": {"onValueChanged": [{"target": "Canvas_UI/Help", "method": "SetActive"}]}})",
                   "/objects/0/children/1/components/0/events/onValueChanged/0",
                   "the event onValueChanged carries a number and GameObject.SetActive takes a boolean"}),
    [](const ::testing::TestParamInfo<BadBinding>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

}  // namespace
