#pragma once
// One pointer (the mouse, a finger or scripted input) as the event system sees it, handed to every
// pointer handler. Positions are screen pixels from the bottom-left corner, y up.

#include <vector>

#include "engine/ui/BaseEventData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"

namespace engine {

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1;  // -1, -2, -3: the mouse buttons; 0 and up: touches
    InputButton button = InputButton::Left;
    Vector2 position;       // where the pointer is now
    Vector2 delta;          // how far it moved since the last frame
    Vector2 pressPosition;  // where it went down
    Vector2 scrollDelta;    // scroll wheel steps this frame, y positive away from the user
    float clickTime = 0;    // unscaled time of the last click
    int clickCount = 0;     // clicks in a row (2 for a double click)
    bool eligibleForClick = false;  // it went down and has not moved far enough to be a drag
    bool dragging = false;
    bool useDragThreshold = true;

    // The topmost object under the pointer that receives events, or nullptr.
    Handle<GameObject> pointerEnter;
    // The object that took the press (its down handler), and the one that got it at all.
    Handle<GameObject> pointerPress;
    Handle<GameObject> rawPointerPress;
    // The object being dragged, or nullptr.
    Handle<GameObject> pointerDrag;
    // The object the pointer was over when it went down.
    Handle<GameObject> pointerCurrentRaycast;

    // The object that took the previous press; a press on it again within the double-click time counts
    // on from its clickCount.
    Handle<GameObject> lastPress;
    // The objects that have had the pointer enter and not yet exit, the deepest first.
    std::vector<Handle<GameObject>> hovered;
};

}  // namespace engine
