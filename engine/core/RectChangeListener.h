#pragma once
// Hears of every change of a RectTransform's values (Engine::SetRectChangeListener): the UI layout
// keeps what it must lay out again from these.

namespace engine {

class RectTransform;

// Who changed a rectangle: anyone, the layout group of its parent, or its own size fitter.
enum class RectDriver { None, Parent, Self };

class RectChangeListener {
public:
    virtual ~RectChangeListener() = default;
    // `sizeChanged` when the rectangle's size may have changed.
    virtual void OnRectChanged(RectTransform& rect, bool sizeChanged, RectDriver driver) = 0;
};

}  // namespace engine
