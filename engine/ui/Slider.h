#pragma once
// A UI slider (a progress bar when not interactable) with a value from minValue to maxValue (0 and 1
// unless set), normalizedValue being the same as 0 to 1. Setting the value clamps it (a value that is
// not a number reads as minValue) and, with wholeNumbers, rounds it; onValueChanged runs with the new
// value when it changes.
//
// The fill rectangle, when there is one, spans its parent from the start edge to the value (for left
// to right: its horizontal anchors are 0 and the normalized value); the handle rectangle, when there
// is one, sits at the value (both anchors on the axis at it). When interactable, a press of the left
// button and every drag move set the value from where the pointer is along the handle's parent (else
// the fill's parent): its start edge is minValue, its end edge maxValue. Scene files name it "Slider",
// with the fields value, minValue, maxValue, wholeNumbers, direction ("LeftToRight", "RightToLeft",
// "BottomToTop", "TopToBottom"), interactable, fillRect and handleRect (references to objects).

#include <memory>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;
class FieldReader;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    using SliderEvent = UIEvent<float>;
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    ENGINE_TYPE_NAME("Slider")

    float value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    // The same without running onValueChanged.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as 0 to 1 between minValue and maxValue (0 when they are equal).
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    // Changing a bound clamps the value again (and reports a change).
    float minValue() const { return _minValue; }
    void SetMinValue(float value);
    float maxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction);

    // The rectangle that shows the value; none: nothing is shown.
    Handle<RectTransform> fillRect;
    void SetFillRect(RectTransform* rect);
    // The rectangle moved to the value; none: nothing moves.
    Handle<RectTransform> handleRect;
    void SetHandleRect(RectTransform* rect);
    const std::shared_ptr<SliderEvent> onValueChanged = std::make_shared<SliderEvent>();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    static void ReadFields(Slider& slider, FieldReader& fields);
    static void CopyFields(const Slider& from, Slider& to, const CloneMap& map);

protected:
    void Start() override { UpdateVisuals(); }

private:
    void Set(float value, bool sendCallback);
    float ClampValue(float value) const;
    void UpdateVisuals();
    // Sets the value from the pointer's position.
    void UpdateDrag(const PointerEventData& eventData);
    float _value = 0;
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
};

template <>
struct EnumNames<Slider::Direction> {
    static constexpr EnumName<Slider::Direction> values[] = {
        {"LeftToRight", Slider::Direction::LeftToRight},
        {"RightToLeft", Slider::Direction::RightToLeft},
        {"BottomToTop", Slider::Direction::BottomToTop},
        {"TopToBottom", Slider::Direction::TopToBottom},
    };
};

}  // namespace engine
