#pragma once
// Operations on UI images. ImageAnimate plays `sprites` in the image as a frame animation: the image's
// object is activated, tweener.curIndex is tweened (as an integer, with the tweening library's default
// ease) from its current value to the last frame in intervalTimes seconds a frame, `loops` times
// (-1: without end, restarting), the image shows the frame at curIndex at its native size on every
// step, and at the end the object is deactivated and the tweener's callback called. The tween has the
// image as its target and ends with it. Main thread.

#include <memory>
#include <vector>

namespace engine {
class Image;
class Sprite;
class Tween;
}  // namespace engine

class SpriteTweener;

class ImageExtensions {
public:
    ImageExtensions() = delete;

    // Throws std::invalid_argument (changing nothing) without sprites or without a tweener.
    static std::shared_ptr<engine::Tween> ImageAnimate(engine::Image& image, const std::vector<engine::Sprite*>& sprites,
                                                       std::shared_ptr<SpriteTweener> tweener, int loops);
};
