// EventTriggerListener driven as the event system drives it: real scripts attach listeners and assign
// handlers, the test calls the handlers with pointer event data it builds, and the scripts record what
// reached them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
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
    // A press, a drag from (1, 1) to (5, 5), and the release that ends it, which the event system
    // also sends as a click.
    void DragAndRelease(EventTriggerListener& l) {
        auto data = At(1, 1);
        l.OnPointerDown(data);
        l.OnBeginDrag(data);
        data.position = {5, 5};
        l.OnDrag(data);
        l.OnPointerUp(data);
        l.OnEndDrag(data);
        l.OnPointerClick(data);
    }
    void Click(EventTriggerListener& l) {
        auto data = At(0, 0);
        l.OnPointerClick(data);
    }

    lua::testing::LogRecorder log;
    engine::testing::World world;
    engine::GameObject& card = engine::GameObject::CreateUI("Card");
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
    EventTriggerListener& l = Listen("l.onClick = record('click')");
    DragAndRelease(l);
    EXPECT_EQ(Calls(), "click:Card");
}

TEST_F(EventTriggerListenerTest, WithBothDragEndsSetAClickDuringADragIsSwallowedAndLaterClicksArrive) {
    EventTriggerListener& l = Listen(R"(
        l.onClick = record('click')
        l.onBeginDrag = recordData('begin')
        l.onEndDrag = recordData('end'))");
    auto data = At(1, 1);
    l.OnBeginDrag(data);
    l.OnPointerClick(data);
    EXPECT_TRUE(l.isDragging());
    l.OnEndDrag(data);
    Click(l);
    EXPECT_EQ(Calls(), "begin:1,1 end:1,1 click:Card");
    EXPECT_FALSE(l.isDragging());
}

TEST_F(EventTriggerListenerTest, WithOnlyOnBeginDragSetTheDragNeverEndsButClicksArrive) {
    EventTriggerListener& l = Listen(R"(
        l.onClick = record('click')
        l.onBeginDrag = recordData('begin'))");
    DragAndRelease(l);
    EXPECT_TRUE(l.isDragging());
    Click(l);
    EXPECT_EQ(Calls(), "begin:1,1 click:Card click:Card");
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
