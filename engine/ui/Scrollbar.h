#pragma once
// A scroll bar: a handle showing which part of a scroll view's content is in sight. value (0 to 1)
// places the handle along its bar, size (0 to 1) is the handle's share of the bar. A ScrollRect that
// has it as a scroll bar keeps both up to date and scrolls when the value is set; onValueChanged runs
// with the new value when it changes. The handle rectangle, when there is one, gets its anchors along
// the bar's direction. A pointer dragging the bar (while it is interactable) moves the value with it:
// the handle follows the pointer along the bar, its parent's length less the handle's being the whole
// range of the value.
//
// Scene files name it "Scrollbar", with the fields value, size, direction ("LeftToRight",
// "RightToLeft", "BottomToTop", "TopToBottom"), interactable and handleRect (a reference to a
// RectTransform). Main thread only.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/UIEvent.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;
class FieldReader;

class Scrollbar : public Behaviour, public IInitializePotentialDragHandler, public IBeginDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    using ScrollEvent = UIEvent<float>;

    ENGINE_TYPE_NAME("Scrollbar")

    float value() const { return _value; }
    // Clamps to 0..1 (not a number reads as 0); runs onValueChanged when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float size() const { return _size; }
    void SetSize(float size);
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction);
    // 0 for the left-right directions, 1 for the bottom-top ones.
    int axis() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1; }

    bool interactable = true;
    Handle<RectTransform> handleRect;
    void SetHandleRect(RectTransform* rect);
    const std::shared_ptr<ScrollEvent> onValueChanged = std::make_shared<ScrollEvent>();

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    static void ReadFields(Scrollbar& bar, FieldReader& fields);
    static void CopyFields(const Scrollbar& from, Scrollbar& to, const CloneMap& map);

protected:
    void Start() override { UpdateVisuals(); }

private:
    void UpdateVisuals();
    float _value = 0;
    float _size = 0.2f;
    Direction _direction = Direction::LeftToRight;
};

template <>
struct EnumNames<Scrollbar::Direction> {
    static constexpr EnumName<Scrollbar::Direction> values[] = {
        {"LeftToRight", Scrollbar::Direction::LeftToRight},
        {"RightToLeft", Scrollbar::Direction::RightToLeft},
        {"BottomToTop", Scrollbar::Direction::BottomToTop},
        {"TopToBottom", Scrollbar::Direction::TopToBottom},
    };
};

}  // namespace engine
