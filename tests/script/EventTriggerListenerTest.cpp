// EventTriggerListener driven as the event system drives it: real scripts attach listeners and assign
// handlers, and the scripts record what reached them. Presses, drags and clicks come from scripted
// pointer input through the event system; the handlers that a pointer alone cannot reach in a given
// order are called with pointer event data the test builds.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/testing/World.h"
#include "runtime/BindingRegistry.h"
#include "runtime/ScriptError.h"
#include "runtime/State.h"
#include "script/EventTriggerListener.h"
#include "tests/runtime/LuaTestSupport.h"

namespace {

class EventTriggerListenerTest : public ::testing::Test {
protected:
    EventTriggerListenerTest() {
        state.OpenLibs();
        lua::BindingRegistry::BindAll(state);
        state.Start();
        state.DoString(R"(
            calls = {}
            function record(name) return function(arg) calls[#calls + 1] = name .. ":" .. arg.name end end
            function recordData(name)
                return function(data) calls[#calls + 1] = name .. ":" .. data.position.x .. "," .. data.position.y end
            end)");
    }

    // The listener scripts attach to the object "Card", with `setup` run with it as `l`.
    EventTriggerListener& Listen(const std::string& setup) {
        state.DoString("local l = EventTriggerListener.Get(engine.GameObject.Find('Card'))\n" + setup);
        return *card.GetComponent<EventTriggerListener>();
    }
    std::string Calls() {
        return lua::testing::Eval(state, "return table.concat(calls, ' ')").AsString();
    }
    engine::PointerEventData At(float x, float y) {
        engine::PointerEventData data;
        data.position = {x, y};
        return data;
    }
    // A press at (10, 10) on the card, a drag of 50 px to (60, 10), and the release there: the card
    // handles its own drag, so the event system also sends the release as a click, before the drag's end.
    void DragAndRelease() {
        pointer.Press(10, 10);
        world.RunFrame();
        pointer.Move(60, 10);
        world.RunFrame();
        pointer.Release();
        world.RunFrame();
        world.RunFor(1);  // the next press starts a new click count
    }
    void Tap() {
        pointer.Tap(20, 20);
        world.RunFrames(2);
        world.RunFor(1);
    }
    void Click(EventTriggerListener& l) {
        auto data = At(0, 0);
        l.OnPointerClick(data);
    }
    // The card as a 200 x 200 box at the screen's lower-left corner, with an image for pointers to hit.
    engine::GameObject& MakeCard() {
        engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& go = engine::GameObject::CreateUI("Card", &canvas.transform());
        auto& rect = static_cast<engine::RectTransform&>(go.transform());
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({0, 0});
        rect.SetSizeDelta({200, 200});
        go.AddComponent<engine::Image>();
        return go;
    }

    lua::testing::LogRecorder log;
    engine::testing::World world;
    engine::PointerInput pointer{engine::InputState::Of(world.engine())};
    engine::GameObject& card = MakeCard();
    lua::State state;
};

TEST_F(EventTriggerListenerTest, GetTwiceReturnsTheSameListener) {
    EXPECT_TRUE(lua::testing::Eval(state, R"(
        local go = engine.GameObject.Find('Card')
        return rawequal(EventTriggerListener.Get(go), EventTriggerListener.Get(go)))").AsBool());
    EXPECT_EQ(card.GetComponents<EventTriggerListener>().size(), 1u);
}

TEST_F(EventTriggerListenerTest, GetWithoutAnObjectIsAnError) {
    EXPECT_NE(lua::testing::ErrorOf(state, "EventTriggerListener.Get(nil)").find("needs an object"), std::string::npos);
}

struct ObjectEvent {
    const char* field;
    std::function<void(EventTriggerListener&, engine::PointerEventData&)> send;
};

TEST_F(EventTriggerListenerTest, EachPointerAndSelectionHandlerIsCalledWithTheObject) {
    const std::vector<ObjectEvent> events = {
        {"onClick", [](EventTriggerListener& l, engine::PointerEventData& d) { l.OnPointerClick(d); }},
        {"onDown", [](EventTriggerListener& l, engine::PointerEventData& d) { l.OnPointerDown(d); }},
        {"onEnter", [](EventTriggerListener& l, engine::PointerEventData& d) { l.OnPointerEnter(d); }},
        {"onExit", [](EventTriggerListener& l, engine::PointerEventData& d) { l.OnPointerExit(d); }},
        {"onUp", [](EventTriggerListener& l, engine::PointerEventData& d) { l.OnPointerUp(d); }},
        {"onSelect", [](EventTriggerListener& l, engine::PointerEventData& d) { l.OnSelect(d); }},
        {"onUpdateSelect", [](EventTriggerListener& l, engine::PointerEventData& d) { l.OnUpdateSelected(d); }},
    };
    std::string setup;
    for (const ObjectEvent& e : events) setup += std::string("l.") + e.field + " = record('" + e.field + "')\n";
    EventTriggerListener& l = Listen(setup);
    std::string expected;
    for (const ObjectEvent& e : events) {
        auto data = At(0, 0);
        e.send(l, data);
        expected += std::string(expected.empty() ? "" : " ") + e.field + ":Card";
    }
    EXPECT_EQ(Calls(), expected);
}

TEST_F(EventTriggerListenerTest, DragHandlersAreCalledWithThePointerEventData) {
    EventTriggerListener& l = Listen(R"(
        l.onBeginDrag = recordData('begin')
        l.onDrag = recordData('drag')
        l.onEndDrag = function(data) data:Use(); recordData('end')(data) end)");
    auto data = At(3, 4);
    l.OnBeginDrag(data);
    data.position = {7, 8};
    l.OnDrag(data);
    l.OnEndDrag(data);
    EXPECT_EQ(Calls(), "begin:3,4 drag:7,8 end:7,8");
    EXPECT_TRUE(data.used()) << "Use() on the script's copy marks the event used";
}

TEST_F(EventTriggerListenerTest, WithOnlyOnClickSetTheReleaseAfterADragIsStillAClick) {
    Listen("l.onClick = record('click')");
    DragAndRelease();
    EXPECT_EQ(Calls(), "click:Card");
}

TEST_F(EventTriggerListenerTest, WithBothDragEndsSetTheReleaseOfADragIsSwallowedAndLaterClicksArrive) {
    EventTriggerListener& l = Listen(R"(
        l.onClick = record('click')
        l.onBeginDrag = recordData('begin')
        l.onEndDrag = recordData('end'))");
    DragAndRelease();  // the release's click comes before the drag's end, and is swallowed
    EXPECT_FALSE(l.isDragging());
    Tap();
    EXPECT_EQ(Calls(), "begin:60,10 end:60,10 click:Card");
}

TEST_F(EventTriggerListenerTest, WithOnlyOnBeginDragSetTheDragNeverEndsButClicksArrive) {
    EventTriggerListener& l = Listen(R"(
        l.onClick = record('click')
        l.onBeginDrag = recordData('begin'))");
    DragAndRelease();
    EXPECT_TRUE(l.isDragging());
    Tap();
    EXPECT_EQ(Calls(), "begin:60,10 click:Card click:Card");
}

TEST_F(EventTriggerListenerTest, TheTriggersOwnEntriesRunBeforeTheScriptAndNotForASwallowedClick) {
    EventTriggerListener& l = Listen(R"(
        l.onClick = record('click')
        l.onBeginDrag = recordData('begin')
        l.onEndDrag = recordData('end'))");
    std::vector<std::string> order;
    l.triggers.push_back({engine::EventTriggerType::PointerClick, [&](engine::BaseEventData&) {
                              order.push_back("entry before " + Calls());
                          }});
    Click(l);
    auto data = At(1, 1);
    l.OnBeginDrag(data);
    Click(l);
    EXPECT_EQ(order, std::vector<std::string>{"entry before "});
    EXPECT_EQ(Calls(), "click:Card begin:1,1");
}

TEST_F(EventTriggerListenerTest, AHandlerSetBackToNilIsNoLongerCalled) {
    EventTriggerListener& l = Listen("l.onClick = record('click')");
    EXPECT_TRUE(lua::testing::Eval(state, "return EventTriggerListener.Get(engine.GameObject.Find('Card')).onClick ~= nil").AsBool());
    state.DoString("EventTriggerListener.Get(engine.GameObject.Find('Card')).onClick = nil");
    Click(l);
    EXPECT_EQ(Calls(), "");
}

TEST_F(EventTriggerListenerTest, AScriptErrorInAHandlerReachesTheCaller) {
    EventTriggerListener& l = Listen("l.onDown = function() error('no dealing now') end");
    auto data = At(0, 0);
    try {
        l.OnPointerDown(data);
        FAIL() << "the script's error was lost";
    } catch (const lua::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("no dealing now"), std::string::npos);
    }
}

}  // namespace
