#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IDropHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/IUpdateSelectedHandler.h"
#include "engine/core/RectTransform.h"

namespace engine {

namespace {

Vector2 Minus(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
bool IsZero(Vector2 v) { return v.x == 0 && v.y == 0; }

// Whether `ancestor` is `go` or one of its parents.
bool IsSelfOrAncestor(const GameObject* ancestor, const GameObject* go) {
    for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == ancestor) return true;
    return false;
}

// The nearest object that is `a` or an ancestor of it, and `b` or an ancestor of it.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (Transform* t = a ? &a->transform() : nullptr; t; t = t->parent())
        if (IsSelfOrAncestor(&t->gameObject(), b)) return &t->gameObject();
    return nullptr;
}

class SelectingGuard {
public:
    explicit SelectingGuard(bool& flag) : _flag(flag) { _flag = true; }
    ~SelectingGuard() { _flag = false; }
    SelectingGuard(const SelectingGuard&) = delete;
    SelectingGuard& operator=(const SelectingGuard&) = delete;

private:
    bool& _flag;
};

}  // namespace

namespace {
const bool registered = Engine::RegisterStartupSystem<EventSystem>();
}

EventSystem::EventSystem(Engine& engine)
    : _engine(engine), _hook(engine.AddFrameHook(FramePhase::Input, [this] { Process(); }, FrameOrder::kEventSystem)) {
    (void)registered;
    for (int i = 0; i < 3; ++i) {
        _mouse[i].pointerId = -1 - i;
        _mouse[i].button = static_cast<PointerEventData::InputButton>(i);
    }
}

EventSystem& EventSystem::Of(Engine& engine) { return engine.System<EventSystem>(); }

EventSystem& EventSystem::current() { return Of(Engine::Current()); }

const PointerEventData& EventSystem::mousePointer(int button) const {
    if (button < 0 || button >= static_cast<int>(_mouse.size()))
        throw std::out_of_range("mouse button " + std::to_string(button) + " does not exist (0 to 2)");
    return _mouse[button];
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (_selecting) {
        Debug::LogError("EventSystem: SetSelectedGameObject was called from inside OnSelect or OnDeselect; ignored");
        return;
    }
    SelectingGuard guard(_selecting);
    GameObject* previous = _selected.TryGet();
    if (previous == selected) return;
    BaseEventData event;
    event.selectedObject = Handle<GameObject>(previous);
    ExecuteEvents::Execute<IDeselectHandler>(previous, [&](IDeselectHandler& h) { h.OnDeselect(event); });
    _selected = Handle<GameObject>(selected);
    event.Reset();
    event.selectedObject = _selected;
    ExecuteEvents::Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(event); });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits = GraphicRaycaster::RaycastAll(_engine, screenPoint);
    // A copy: a raycaster may add or remove raycasters.
    const auto raycasters = _raycasters;
    for (const auto& [token, raycaster] : raycasters) {
        auto more = raycaster(screenPoint);
        hits.insert(hits.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return hits;
}

int EventSystem::AddRaycaster(Raycaster raycaster) {
    const int token = _nextRaycaster++;
    _raycasters.emplace_back(token, std::move(raycaster));
    return token;
}

void EventSystem::RemoveRaycaster(int token) {
    std::erase_if(_raycasters, [token](const auto& entry) { return entry.first == token; });
}

void EventSystem::Process() {
    SendUpdateSelected();
    ProcessNavigation();
    ProcessClicks();
    ProcessMouse();
    ProcessTouches();
}

void EventSystem::ProcessNavigation() {
    GameObject* selected = _selected.TryGet();
    if (!selected) return;
    const InputState& input = InputState::Of(_engine);
    if (input.GetKeyDown(KeyCode::Return)) {
        BaseEventData event;
        event.selectedObject = _selected;
        ExecuteEvents::Execute<ISubmitHandler>(selected, [&](ISubmitHandler& h) { h.OnSubmit(event); });
    }
    auto* from = selected->GetComponent<Selectable>();
    if (!from) return;
    Selectable* to = nullptr;
    if (input.GetKeyDown(KeyCode::LeftArrow)) to = from->FindSelectableOnLeft();
    else if (input.GetKeyDown(KeyCode::RightArrow)) to = from->FindSelectableOnRight();
    else if (input.GetKeyDown(KeyCode::UpArrow)) to = from->FindSelectableOnUp();
    else if (input.GetKeyDown(KeyCode::DownArrow)) to = from->FindSelectableOnDown();
    if (to) SetSelectedGameObject(&to->gameObject());
}

void EventSystem::ProcessTouches() {
    const InputState& input = InputState::Of(_engine);
    for (const Touch& touch : input.touches()) {
        auto it = _fingers.find(touch.fingerId);
        if (touch.phase == TouchPhase::Began) {
            if (touch.fingerId == input.mouseFinger()) continue;
            PointerEventData& data = _fingers[touch.fingerId];
            data = PointerEventData{};
            data.pointerId = touch.fingerId;
            data.position = touch.position;
            data.selectedObject = _selected;
            const std::vector<RaycastResult> hits = RaycastAll(touch.position);
            const Handle<GameObject> over = hits.empty() ? Handle<GameObject>() : hits.front().gameObject;
            EnterAndExit(data, over);
            Press(data, over);
            continue;
        }
        if (it == _fingers.end()) continue;
        PointerEventData& data = it->second;
        data.Reset();
        data.delta = {touch.position.x - data.position.x, touch.position.y - data.position.y};
        data.position = touch.position;
        data.selectedObject = _selected;
        if (touch.phase == TouchPhase::Moved) Drag(data);
        if (touch.phase == TouchPhase::Ended) {
            const std::vector<RaycastResult> hits = RaycastAll(touch.position);
            const Handle<GameObject> over = hits.empty() ? Handle<GameObject>() : hits.front().gameObject;
            Release(data, over, false);
            EnterAndExit(data, {});
            _fingers.erase(it);
        }
    }
}

void EventSystem::SendUpdateSelected() {
    GameObject* selected = _selected.TryGet();
    if (!selected) return;
    BaseEventData event;
    event.selectedObject = _selected;
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(event); });
}

bool EventSystem::Click(GameObject& target) {
    PointerEventData data;
    data.pointerId = -1;
    if (const auto* rect = dynamic_cast<const RectTransform*>(&target.transform())) {
        const Rect r = rect->PixelRect();
        data.position = {r.x + r.width / 2, r.y + r.height / 2};
    }
    data.pressPosition = data.position;
    data.clickCount = 1;
    data.clickTime = static_cast<float>(_engine.time().unscaledTime);
    data.eligibleForClick = true;
    data.pointerEnter = Handle<GameObject>(&target);
    data.rawPointerPress = Handle<GameObject>(&target);
    data.pointerCurrentRaycast = Handle<GameObject>(&target);
    data.selectedObject = _selected;
    GameObject* handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(&target);
    data.pointerPress = Handle<GameObject>(handler);
    return ExecuteEvents::Execute<IPointerClickHandler>(handler, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::ProcessClicks() {
    for (const std::string& path : InputState::Of(_engine).TakeClicks()) {
        GameObject* go = _engine.Find(path);
        if (!go) {
            Debug::LogWarning("Input: a click on '" + path + "' found no active object there");
            continue;
        }
        if (!Click(*go)) Debug::LogWarning("Input: a click on '" + path + "' found nothing that takes clicks");
    }
}

void EventSystem::ProcessMouse() {
    const InputState& input = InputState::Of(_engine);
    if (!input.mousePresent()) return;
    const Vector2 position = input.mousePosition();
    const std::vector<RaycastResult> hits = RaycastAll(position);
    const Handle<GameObject> over = hits.empty() ? Handle<GameObject>() : hits.front().gameObject;
    for (PointerEventData& data : _mouse) {
        data.delta = _mouseSeen ? Minus(position, data.position) : Vector2{};
        data.position = position;
        data.scrollDelta = {};
        data.selectedObject = _selected;
        data.Reset();
    }
    _mouseSeen = true;

    PointerEventData& left = _mouse[0];
    ProcessButton(left, over, true);
    EnterAndExit(left, over);
    Drag(left);
    for (std::size_t i = 1; i < _mouse.size(); ++i) {
        ProcessButton(_mouse[i], over, false);
        Drag(_mouse[i]);
    }

    const Vector2 scroll = input.mouseScrollDelta();
    if (!IsZero(scroll)) {
        left.scrollDelta = scroll;
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over.TryGet(), [&](IScrollHandler& h) { h.OnScroll(left); });
    }
}

void EventSystem::ProcessButton(PointerEventData& data, const Handle<GameObject>& over, bool hovering) {
    const InputState& input = InputState::Of(_engine);
    const int button = static_cast<int>(data.button);
    const bool down = input.GetMouseButtonDown(button);
    const bool up = input.GetMouseButtonUp(button);
    if (down && up) {
        // Both within one frame: held now means it was let go and pressed again.
        if (input.GetMouseButton(button)) {
            Release(data, over, hovering);
            Press(data, over);
        } else {
            Press(data, over);
            Release(data, over, hovering);
        }
    } else if (down) {
        Press(data, over);
    } else if (up) {
        Release(data, over, hovering);
    }
}

void EventSystem::DeselectIfSelectionChanged(const Handle<GameObject>& over) {
    GameObject* selects = ExecuteEvents::GetEventHandler<ISelectHandler>(over.TryGet());
    if (selects != _selected.TryGet()) SetSelectedGameObject(nullptr);
}

void EventSystem::Press(PointerEventData& data, const Handle<GameObject>& over) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerCurrentRaycast = over;

    DeselectIfSelectionChanged(over);
    data.selectedObject = _selected;

    Handle<GameObject> pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over.TryGet(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!pressed) pressed = Handle<GameObject>(ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.TryGet()));

    const double now = _engine.time().unscaledTime;
    if (pressed && pressed.Raw() == data.lastPress.TryGet() && now - data.clickTime < kDoubleClickTime) ++data.clickCount;
    else data.clickCount = 1;
    data.clickTime = static_cast<float>(now);

    data.pointerPress = pressed.TryGet() ? pressed : Handle<GameObject>();
    data.rawPointerPress = over;
    data.pointerDrag = Handle<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over.TryGet()));
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.TryGet(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Release(PointerEventData& data, const Handle<GameObject>& over, bool hovering) {
    const Handle<GameObject> pressed = data.pointerPress;
    ExecuteEvents::Execute<IPointerUpHandler>(pressed.TryGet(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.TryGet());
    if (pressed && pressed.Raw() == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed.TryGet(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    data.eligibleForClick = false;
    if (pressed.Raw()) data.lastPress = pressed;
    data.pointerPress = {};
    data.rawPointerPress = {};

    if (data.pointerDrag && data.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over.TryGet(), [&](IDropHandler& h) { h.OnDrop(data); });
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.TryGet(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerDrag = {};

    // What the press held may have changed what is under the pointer: enter and exit afresh.
    if (hovering && over.TryGet() != data.pointerEnter.TryGet()) {
        EnterAndExit(data, {});
        EnterAndExit(data, over);
    }
}

void EventSystem::Drag(PointerEventData& data) {
    GameObject* dragged = data.pointerDrag.TryGet();
    if (!dragged || IsZero(data.delta)) return;
    if (!data.dragging) {
        const Vector2 moved = Minus(data.position, data.pressPosition);
        const float threshold = static_cast<float>(std::max(0, pixelDragThreshold));
        if (data.useDragThreshold && moved.x * moved.x + moved.y * moved.y < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(dragged, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // A drag of another object than the pressed one (a list scrolled from one of its buttons) takes
        // the press away; an object that handles both keeps its press, and its release may still click.
        const Handle<GameObject> pressed = data.pointerPress;
        if (pressed.Raw() != data.pointerDrag.Raw()) {
            data.eligibleForClick = false;
            if (pressed)
                ExecuteEvents::Execute<IPointerUpHandler>(pressed.TryGet(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress = {};
            data.rawPointerPress = {};
        }
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.TryGet(), [&](IDragHandler& h) { h.OnDrag(data); });
}

namespace {

// `from` and its ancestors up to, not including, `stop` (nullptr: to the root), nearest first.
std::vector<Handle<GameObject>> ChainUpTo(GameObject* from, const GameObject* stop) {
    std::vector<Handle<GameObject>> chain;
    for (Transform* t = from ? &from->transform() : nullptr; t && &t->gameObject() != stop; t = t->parent())
        chain.emplace_back(&t->gameObject());
    return chain;
}

}  // namespace

void EventSystem::EnterAndExit(PointerEventData& data, const Handle<GameObject>& entered) {
    auto exit = [&](const Handle<GameObject>& go) {
        ExecuteEvents::Execute<IPointerExitHandler>(go.TryGet(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    };
    GameObject* previous = data.pointerEnter.TryGet();
    GameObject* next = entered.TryGet();
    if (!next || !previous) {
        for (const Handle<GameObject>& go : std::exchange(data.hovered, {})) exit(go);
        data.pointerEnter = entered.TryGet() ? entered : Handle<GameObject>();
        if (!entered.TryGet()) return;
        previous = nullptr;
    } else if (previous == next) {
        return;
    }
    // Both chains are taken before any handler runs: a handler may destroy or move objects.
    const GameObject* common = CommonRoot(previous, entered.TryGet());
    const std::vector<Handle<GameObject>> left = ChainUpTo(previous, common);
    const std::vector<Handle<GameObject>> reached = ChainUpTo(entered.TryGet(), common);
    for (const Handle<GameObject>& go : left) {
        exit(go);
        std::erase_if(data.hovered, [&go](const Handle<GameObject>& h) { return h.Raw() == go.Raw(); });
    }
    data.pointerEnter = entered;
    for (const Handle<GameObject>& go : reached)
        ExecuteEvents::Execute<IPointerEnterHandler>(go.TryGet(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    data.hovered.insert(data.hovered.begin(), reached.begin(), reached.end());
}

}  // namespace engine
