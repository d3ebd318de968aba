#include "ui/AdaptionUtility.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/core/RectTransform.h"
#include "engine/image/Sprite.h"
#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<AdaptionUtility>(nullptr, engine::CopyNothing);
}  // namespace

void AdaptionUtility::Update() {
    if (_isApply) return;
    _isApply = true;
    Apply();
}

void AdaptionUtility::Apply() {
    auto* image = gameObject().GetComponent<engine::Image>();
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    if (!image || !rect) return;
    const engine::Sprite* sprite = image->sprite();
    if (!sprite || sprite->rect().height <= 0) return;
    const engine::Rect own = rect->rect();
    const float d = (own.height / sprite->rect().height * sprite->rect().width - own.width) * 0.5f;
    rect->SetOffsetMin(rect->offsetMin() - engine::Vector2{d, 0});
    rect->SetOffsetMax(rect->offsetMax() + engine::Vector2{d, 0});
}
