#include "ui/ScrollRectSizeFitter.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<ScrollRectSizeFitter>(nullptr, engine::CopyNothing);
}  // namespace

void ScrollRectSizeFitter::Start() {
    auto* view = gameObject().GetComponent<engine::ScrollRect>();
    auto* own = dynamic_cast<engine::RectTransform*>(&transform());
    engine::RectTransform* content = view ? view->content.TryGet() : nullptr;
    if (!own || !content) return;
    own->SetSizeDelta({own->sizeDelta().x, content->sizeDelta().y});
}
