#pragma once
// A UI slider (a progress bar when not interactable) with a value from 0 to 1. Setting the value
// clamps it (a value that is not a number reads as 0); onValueChanged runs with the new value when it
// changes. The fill rectangle, when there is one, spans its parent from the left edge to the value
// (its horizontal anchors are 0 and the value). Scene files name it "Slider", with the fields value,
// interactable and fillRect (a reference to the fill's object).

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/UIEvent.h"

namespace engine {

class FieldReader;

class Slider : public Behaviour {
public:
    using SliderEvent = UIEvent<float>;

    std::string TypeName() const override { return "Slider"; }

    float value() const { return _value; }
    void SetValue(float value);
    // The same without running onValueChanged.
    void SetValueWithoutNotify(float value);

    bool interactable = true;
    // The rectangle that shows the value; none: nothing is shown.
    Handle<RectTransform> fillRect;
    void SetFillRect(RectTransform* rect);
    const std::shared_ptr<SliderEvent> onValueChanged = std::make_shared<SliderEvent>();

    static void ReadFields(Slider& slider, FieldReader& fields);

protected:
    void Start() override { UpdateVisuals(); }

private:
    void UpdateVisuals();
    float _value = 0;
};

}  // namespace engine
