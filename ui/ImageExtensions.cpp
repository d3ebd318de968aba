#include "ui/ImageExtensions.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/image/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "ui/SpriteTweener.h"

std::shared_ptr<engine::Tween> ImageExtensions::ImageAnimate(engine::Image& image, const std::vector<engine::Sprite*>& sprites,
                                                             std::shared_ptr<SpriteTweener> tweener, int loops) {
    if (sprites.empty()) throw std::invalid_argument("ImageAnimate needs at least one sprite");
    if (!tweener) throw std::invalid_argument("ImageAnimate needs a sprite tweener");
    std::vector<engine::Handle<engine::Sprite>> frames(sprites.begin(), sprites.end());
    image.gameObject().SetActive(true);
    const int count = static_cast<int>(frames.size());
    engine::Handle<engine::Image> target(&image);
    auto tween = engine::Tweens::To<int>([tweener] { return tweener->curIndex; },
                                         [tweener](int value) { tweener->curIndex = value; }, count - 1,
                                         static_cast<double>(tweener->intervalTimes) * count);
    tween->SetTarget(image).SetLoops(loops, engine::LoopType::Restart);
    tween->OnUpdate([target, frames, tweener] {
        engine::Image* shown = target.TryGet();
        if (!shown) return;
        // A frame index the caller set out of range shows the nearest frame.
        const int index = std::clamp(tweener->curIndex, 0, static_cast<int>(frames.size()) - 1);
        shown->SetSprite(frames[static_cast<std::size_t>(index)].TryGet());
        shown->SetNativeSize();
    });
    tween->OnComplete([target, tweener] {
        if (engine::Image* shown = target.TryGet()) shown->gameObject().SetActive(false);
        if (tweener->Callback()) tweener->Callback()();
    });
    return tween;
}
