#pragma once
// What the event system tests share: a world with an overlay canvas, boxes placed in screen pixels,
// and a component that records every event it handles into the fixture's log.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/IUpdateSelectedHandler.h"
#include "engine/ui/Image.h"
#include "engine/input/PointerInput.h"
#include "engine/core/RectTransform.h"
#include "engine/testing/World.h"
#include "tests/engine/core/EngineLogErrors.h"
#include "engine/input/Input.h"

// Records "<event>:<object>" for every event, and the click count of clicks ("click:<object>:<n>").
// `throwOn` names an event whose handler throws after recording it.
class EventRecorder : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IInitializePotentialDragHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IScrollHandler,
                      public engine::ISelectHandler,
                      public engine::IDeselectHandler,
                      public engine::IUpdateSelectedHandler {
public:
    std::vector<std::string>* log = nullptr;
    std::string throwOn;

    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData& e) override { Note("click", ":" + std::to_string(e.clickCount)); }
    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnInitializePotentialDrag(engine::PointerEventData&) override { Note("initDrag"); }
    void OnBeginDrag(engine::PointerEventData&) override { Note("beginDrag"); }
    void OnDrag(engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Note("endDrag"); }
    void OnScroll(engine::PointerEventData& e) override { Note("scroll", ":" + std::to_string(static_cast<int>(e.scrollDelta.y))); }
    void OnSelect(engine::BaseEventData&) override { Note("select"); }
    void OnDeselect(engine::BaseEventData&) override { Note("deselect"); }
    void OnUpdateSelected(engine::BaseEventData&) override { Note("updateSelected"); }

private:
    void Note(const std::string& event, const std::string& more = {}) {
        if (log) log->push_back(event + ":" + gameObject().name() + more);
        if (event == throwOn) throw std::runtime_error(event + " failed on " + gameObject().name());
    }
};

class EventSystemFixture : public EngineLogErrors {
protected:
    engine::testing::World world;
    engine::PointerInput pointer{engine::InputState::Of(world.engine())};
    std::vector<std::string> log;

    engine::GameObject& AddCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject& go = world.engine().CreateGameObject(name, nullptr, true);
        go.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return go;
    }
    // A box at (x, y) of w x h screen pixels (from the bottom-left corner) below `parent`, which is a
    // canvas or a box at the origin of the screen; with an Image unless `graphic` is false.
    engine::GameObject& Box(const std::string& name, engine::GameObject& parent, float x, float y, float w, float h,
                            bool graphic = true) {
        engine::GameObject& go = world.engine().CreateGameObject(name, &parent.transform(), true);
        auto& rect = dynamic_cast<engine::RectTransform&>(go.transform());
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        // Boxes sit at their parent's bottom-left corner, so their screen origin adds up to the canvas.
        engine::Vector2 origin{0, 0};
        for (engine::Transform* t = &parent.transform(); t && !t->gameObject().GetComponent<engine::Canvas>(); t = t->parent())
            if (const auto* r = dynamic_cast<const engine::RectTransform*>(t))
                origin = {origin.x + r->anchoredPosition().x, origin.y + r->anchoredPosition().y};
        rect.SetAnchoredPosition({x - origin.x, y - origin.y});
        rect.SetSizeDelta({w, h});
        if (graphic) go.AddComponent<engine::Image>();
        return go;
    }
    EventRecorder& Record(engine::GameObject& go) {
        auto& r = go.AddComponent<EventRecorder>();
        r.log = &log;
        return r;
    }
    // The name of the topmost object under (x, y), or "" when none.
    std::string TopAt(float x, float y) {
        const auto hits = engine::EventSystem::Of(world.engine()).RaycastAll({x, y});
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
};
