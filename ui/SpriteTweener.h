#pragma once
// The state of one frame animation run by ImageExtensions::ImageAnimate: seconds a frame, the frame
// shown now, and what to call when the animation ends. A plain object, shared by the caller and the
// animation's tween.

#include <functional>
#include <utility>

class SpriteTweener {
public:
    explicit SpriteTweener(std::function<void()> callback = {}) : _callback(std::move(callback)) {}

    float intervalTimes = 0.1f;
    int curIndex = 0;

    // Called when the animation ends; may be empty.
    const std::function<void()>& Callback() const { return _callback; }

private:
    std::function<void()> _callback;
};
