#include "ui/ScrollEffectTool.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/tween/Ease.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TweenShortcuts.h"

namespace {

const bool registered =
    engine::ComponentRegistry::Register<ScrollEffectTool>(&ScrollEffectTool::ReadFields, &ScrollEffectTool::CopyFields);

constexpr double kGlideSeconds = 0.5;

// Pixels a unit of `rect`'s own space, per axis (1 where it has no size): pointer movements are in
// screen pixels, the content moves in its parent's units.
engine::Vector2 PixelScale(const engine::RectTransform& rect) {
    const engine::Rect local = rect.rect();
    const engine::Rect pixels = rect.PixelRect();
    return {local.width != 0 ? pixels.width / local.width : 1.0f, local.height != 0 ? pixels.height / local.height : 1.0f};
}

}  // namespace

void ScrollEffectTool::SetScrollSensitivity(float value) {
    if (!(value >= 0.01f && value <= 1.0f))
        throw std::invalid_argument("scrollSensitivity is from 0.01 to 1, not " + std::to_string(value));
    _scrollSensitivity = value;
}

void ScrollEffectTool::SetGridTransform() {
    engine::GridLayoutGroup* g = grid.TryGet();
    if (!g) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(&g->transform());
    if (!rect) return;
    content = rect;
    rectMaxSize = scrollType == ScrollType::Vertical ? rect->sizeDelta().y : rect->sizeDelta().x;
}

float ScrollEffectTool::CellSize() const {
    const engine::GridLayoutGroup* g = grid.TryGet();
    if (!g) return 0;
    return scrollType == ScrollType::Vertical ? g->cellSize().y : g->cellSize().x;
}

std::int32_t ScrollEffectTool::LastItem(float cell) const {
    const double items = std::ceil(static_cast<double>(rectMaxSize) / cell);
    return static_cast<std::int32_t>(std::clamp(items - 1, 0.0, 2147483647.0));
}

void ScrollEffectTool::SetItemIndex(std::int32_t index) {
    index = std::max(index, 0);
    const float cell = CellSize();
    if (content && cell > 0) index = std::min(index, LastItem(cell));
    itemIndex = index;
}

bool ScrollEffectTool::Idle() {
    if (isGridMoving && (!_snap || !_snap->IsActive())) isGridMoving = false;
    return !isGridMoving;
}

void ScrollEffectTool::OnBeginDrag(engine::PointerEventData&) {}

void ScrollEffectTool::OnDrag(engine::PointerEventData& eventData) {
    engine::RectTransform* c = content.TryGet();
    if (!c || !Idle()) return;
    engine::Vector2 scale{1, 1};
    if (auto* parent = dynamic_cast<engine::RectTransform*>(c->parent())) scale = PixelScale(*parent);
    engine::Vector2 p = c->anchoredPosition();
    if (scrollType == ScrollType::Horizontal) p.x += scale.x != 0 ? eventData.delta.x / scale.x : 0;
    else p.y += scale.y != 0 ? eventData.delta.y / scale.y : 0;
    c->SetAnchoredPosition(p);
}

void ScrollEffectTool::OnEndDrag(engine::PointerEventData&) {
    engine::RectTransform* c = content.TryGet();
    if (!c || !Idle()) return;
    const float cell = CellSize();
    if (!(cell > 0) || !std::isfinite(cell)) return;  // no step to page by
    isGridMoving = true;
    const engine::Vector3 p = c->anchoredPosition3D();
    const double a = scrollType == ScrollType::Vertical ? p.y / cell : -p.x / static_cast<double>(cell);
    double b = std::trunc(a);
    if (b == itemIndex) {
        const double f = a - itemIndex;
        const double h = _scrollSensitivity * 0.5;
        if (h <= f && f <= 1 - h) b = itemIndex + 1.0;
    }
    if (b >= rectMaxSize / cell) b -= 1;
    itemIndex = static_cast<std::int32_t>(std::clamp(b, 0.0, static_cast<double>(LastItem(cell))));
    const float step = cell * static_cast<float>(itemIndex);
    movingTarget = scrollType == ScrollType::Vertical ? engine::Vector3{p.x, step, p.z} : engine::Vector3{-step, p.y, p.z};
    _snap = engine::TweenShortcuts::AnchorPos(*c, {movingTarget.x, movingTarget.y}, kGlideSeconds);
    // Completed or killed, the glide is over either way.
    _snap->SetEase(engine::Ease::OutQuad).OnKill([self = engine::Handle<ScrollEffectTool>(this)] {
        if (ScrollEffectTool* tool = self.TryGet()) tool->isGridMoving = false;
    });
    if (endDragCallBack) endDragCallBack();
}

void ScrollEffectTool::ReadFields(ScrollEffectTool& tool, engine::FieldReader& fields) {
    fields.ReadEnum("scrollType", tool.scrollType);
    fields.ReadRef("grid", tool.grid);
    fields.Read("scrollSensitivity", tool, &ScrollEffectTool::SetScrollSensitivity);
}

void ScrollEffectTool::CopyFields(const ScrollEffectTool& from, ScrollEffectTool& to, const engine::CloneMap& map) {
    to.scrollType = from.scrollType;
    to.grid = map.Map(from.grid);
    to._scrollSensitivity = from._scrollSensitivity;
    to.content = map.Map(from.content);
    to.rectMaxSize = from.rectMaxSize;
    to.itemIndex = from.itemIndex;
}
