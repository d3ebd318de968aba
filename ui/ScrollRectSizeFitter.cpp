#include "ui/ScrollRectSizeFitter.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"

void ScrollRectSizeFitter::Start() {
    auto* view = gameObject().GetComponent<engine::ScrollRect>();
    auto* own = dynamic_cast<engine::RectTransform*>(&transform());
    engine::RectTransform* content = view ? view->content.TryGet() : nullptr;
    if (!own || !content) return;
    own->SetSizeDelta({own->sizeDelta().x, content->sizeDelta().y});
}
