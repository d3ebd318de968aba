#pragma once
// A scroll view: moves its content rectangle inside a viewport when a pointer drags it or the scroll
// wheel turns over it, and keeps it moving after a drag (inertia) or pulls it back inside the
// viewport (elastic movement). The event system calls the drag and scroll handlers; the per-frame
// movement runs in LateUpdate on unscaled time, so a paused game still scrolls.
//
// Bounds are the content's and the viewport's rectangles in pixel space. Along an axis where the
// content is smaller than the viewport, the content counts as viewport-sized around its own pivot, so
// it rests where its pivot places it. normalizedPosition is 0 at the left and bottom ends and 1 at the
// right and top ends; along an axis where the content fits in the viewport it reads 0 and setting it
// puts the content at its resting place. onValueChanged runs in LateUpdate, once a frame, whenever
// the content or either rectangle has moved since the last frame, with normalizedPosition.
//
// Scroll bars, when set, show the position and the visible share of the content along their axis
// (updated in LateUpdate), and setting a bar's value scrolls there.
//
// Scene files name it "ScrollRect", with the fields content and viewport (references to
// RectTransforms), horizontalScrollbar and verticalScrollbar (references to Scrollbars), horizontal, vertical, movementType ("Unrestricted", "Elastic", "Clamped"),
// elasticity, inertia, decelerationRate and scrollSensitivity. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/core/Rect.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIEvent.h"
#include "engine/core/Vector2.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;
class FieldReader;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    using ScrollRectEvent = UIEvent<Vector2>;

    ENGINE_TYPE_NAME("ScrollRect")

    // The rectangle that moves; none: the scroll view does nothing.
    Handle<RectTransform> content;
    // The rectangle the content is seen through; none: the scroll view's own rectangle.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = true;
    // Content units a step of the scroll wheel moves.
    float scrollSensitivity = 1;
    const std::shared_ptr<ScrollRectEvent> onValueChanged = std::make_shared<ScrollRectEvent>();

    // The two setters below refuse a value outside its range with std::invalid_argument naming the
    // setting and the value, and keep the one they had; scene files and scripts go through them alike.
    // How long the content takes to spring back inside (roughly, in seconds) with Elastic movement; 0
    // or more.
    float elasticity() const { return _elasticity; }
    void SetElasticity(float value);
    // The part of its speed that the content keeps after one second of gliding, from 0 to 1.
    float decelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float value);

    // Content units a second, in the content's parent's space.
    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float value) { SetAxisNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetAxisNormalizedPosition(value, 1); }

    Scrollbar* horizontalScrollbar() const { return _bars[0].bar.TryGet(); }
    Scrollbar* verticalScrollbar() const { return _bars[1].bar.TryGet(); }
    void SetHorizontalScrollbar(Scrollbar* bar) { SetScrollbar(0, bar); }
    void SetVerticalScrollbar(Scrollbar* bar) { SetScrollbar(1, bar); }

    // The viewport in use: `viewport`, else this object's rectangle (nullptr without either).
    RectTransform* viewRect() const;
    bool dragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // Wheel steps in eventData.scrollDelta, y positive away from the user (which shows what is above).
    void OnScroll(PointerEventData& eventData) override;

    static void ReadFields(ScrollRect& scroll, FieldReader& fields);
    static void CopyFields(const ScrollRect& from, ScrollRect& to, const CloneMap& map);

protected:
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Bounds {
        Rect view;     // pixel space
        Rect content;  // pixel space, widened to the view where the content is smaller
        Vector2 scale{1, 1};  // pixels a unit of the content's parent's space
    };
    // Nullopt without a content or a viewport.
    std::optional<Bounds> CurrentBounds() const;
    // How far (content units) the content must move to be back inside after moving by `delta`.
    static Vector2 CalculateOffset(const Bounds& bounds, MovementType type, Vector2 delta);
    float NormalizedPosition(int axis) const;
    void SetAxisNormalizedPosition(float value, int axis);
    void SetContentAnchoredPosition(Vector2 position);
    bool CanDrag(const PointerEventData& eventData) const;
    void SetScrollbar(int axis, Scrollbar* bar);
    void UpdateScrollbars(const Bounds& bounds);

    struct Bar {
        Handle<Scrollbar> bar;
        std::uint64_t listener = 0;  // our listener on its onValueChanged
    };
    Bar _bars[2];
    bool _barsDirty = false;

    float _elasticity = 0.1f;
    float _decelerationRate = 0.135f;

    Vector2 _velocity;
    bool _dragging = false;
    bool _scrolling = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _previousPosition;
    // What the last onValueChanged saw: the content's position and the two rectangles' versions.
    std::uint64_t _seenContentVersion = 0;
    std::uint64_t _seenViewVersion = 0;
    Vector2 _seenPosition;
};

template <>
struct EnumNames<ScrollRect::MovementType> {
    static constexpr EnumName<ScrollRect::MovementType> values[] = {
        {"Unrestricted", ScrollRect::MovementType::Unrestricted},
        {"Elastic", ScrollRect::MovementType::Elastic},
        {"Clamped", ScrollRect::MovementType::Clamped},
    };
};

}  // namespace engine
