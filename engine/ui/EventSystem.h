#pragma once
// The UI event system: one per engine (a startup system), run in the input phase of every frame (after
// InputState::BeginFrame, before Update: FrameOrder::kEventSystem). It follows the mouse of InputState
// (fed by the SDL2 window in interactive runs, by PointerInput in headless ones and tests), finds what is under it with
// GraphicRaycaster, and hands the pointer events to the handler interfaces (I*Handler.h) of the
// objects hit, through ExecuteEvents (a handler on the object hit or on its nearest ancestor with
// one). It also keeps the selected object.
//
// A frame: OnUpdateSelected to the selected object; navigation from it (below); the clicks queued with
// InputState::QueueClick; then for the mouse's left button the press and release, enter and exit,
// drag; then the right and middle buttons' press, release and drag; then the scroll wheel; then every
// finger on the screen other than the one that drives the mouse (InputState::touches), each a pointer
// of its own (pointerId its finger id): its press when it goes down (with its enter), its drag as it
// moves, its release (with its click, drop and exit) when it goes up. So two fingers press two
// controls at once, or drag one while holding another.
//
// Navigation: an arrow key moves the selection from a selected Selectable to the one its navigation
// finds in that direction (Selectable::FindSelectable), and Return sends OnSubmit to the selected
// object (ISubmitHandler: a button presses).
//
// - Press: the deselection of the selected object unless the object hit selects through the same
//   handler; OnPointerDown (the object that takes it, else the one with a click handler, becomes
//   pointerPress); clickCount counts on when the same object is pressed again within
//   kDoubleClickTime of unscaled time, else starts at 1; OnInitializePotentialDrag to the nearest
//   drag handler.
// - Release: OnPointerUp to pointerPress; OnPointerClick to it when the release is over it (or an
//   object whose click handler it is) and no drag took the click away; when dragging, OnDrop to the
//   nearest drop handler of the object under the pointer, then OnEndDrag.
// - Move: OnPointerExit to the objects left and OnPointerEnter to the objects entered, the deepest
//   first, skipping the ancestors both have in common.
// - Drag: OnBeginDrag once the pointer is pixelDragThreshold pixels from where it went down (at once
//   when a handler cleared useDragThreshold), then OnDrag at every move. A drag of another object
//   than the pressed one takes the click away (the pressed one gets its OnPointerUp then); when the
//   pressed object is the dragged one, its release over it is still a click, sent before OnEndDrag.
//
// An exception from a handler goes to the engine log and the frame goes on. Main thread only.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/FrameHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/core/Vector2.h"

namespace engine {

class Engine;

class EventSystem : public EngineSystem {
public:
    static constexpr double kDoubleClickTime = 0.3;  // seconds of unscaled time

    explicit EventSystem(Engine& engine);

    // The event system of `engine`, of the current engine (Engine::Current throws when there is none).
    static EventSystem& Of(Engine& engine);
    static EventSystem& current();

    // Pixels the pointer moves from its press before a drag begins.
    int pixelDragThreshold = 10;

    // The selected object, or nullptr.
    GameObject* currentSelectedGameObject() const { return _selected.TryGet(); }
    // Sends OnDeselect to the selected object and OnSelect to `selected` (nullptr: none). A call made
    // from inside OnSelect or OnDeselect is refused with an error in the log.
    void SetSelectedGameObject(GameObject* selected);
    bool alreadySelecting() const { return _selecting; }

    // What is under `screenPoint`, topmost first: the graphics (GraphicRaycaster), then what each added
    // raycaster finds, in the order they were added.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // A raycaster for objects that are not graphics (scene objects with colliders): their hits under a
    // screen point, topmost first. Returns a token for RemoveRaycaster.
    using Raycaster = std::function<std::vector<RaycastResult>(Vector2 screenPoint)>;
    int AddRaycaster(Raycaster raycaster);
    void RemoveRaycaster(int token);
    // Whether the mouse is over an object that receives pointer events.
    bool IsPointerOverGameObject() const { return _mouse[0].pointerEnter.IsAlive(); }
    // The mouse's state for `button` (0 left, 1 right, 2 middle) as the handlers last saw it.
    const PointerEventData& mousePointer(int button = 0) const;

    // A click on `target` that does not go through the screen: OnPointerClick to its nearest click
    // handler, with the pointer at the centre of its rectangle. False when nothing handles it.
    bool Click(GameObject& target);

    // The input phase of a frame; its frame hook calls it.
    void Process();

private:
    void ProcessClicks();
    void ProcessMouse();
    // Handlers may destroy objects: what is under the pointer is passed as a handle, checked at each use.
    void ProcessButton(PointerEventData& data, const Handle<GameObject>& over, bool hovering);
    void Press(PointerEventData& data, const Handle<GameObject>& over);
    void Release(PointerEventData& data, const Handle<GameObject>& over, bool hovering);
    void Drag(PointerEventData& data);
    void EnterAndExit(PointerEventData& data, const Handle<GameObject>& entered);
    void DeselectIfSelectionChanged(const Handle<GameObject>& over);
    void SendUpdateSelected();
    void ProcessNavigation();
    void ProcessTouches();

    Engine& _engine;
    FrameHook _hook;
    std::array<PointerEventData, 3> _mouse;
    std::map<int, PointerEventData> _fingers;  // the fingers other than the mouse's, by id
    bool _mouseSeen = false;
    Handle<GameObject> _selected;
    bool _selecting = false;
    std::vector<std::pair<int, Raycaster>> _raycasters;
    int _nextRaycaster = 1;
};

}  // namespace engine
