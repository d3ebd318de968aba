#include "ui/GridEffectTool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"

namespace {
const bool registered =
    engine::ComponentRegistry::Register<GridEffectTool>(&GridEffectTool::ReadFields, &GridEffectTool::CopyFields);
}  // namespace

void GridEffectTool::Update() {
    if (needScaleEffect) {
        engine::RectTransform* real = realRectTrans.TryGet();
        if (real && maxDistance > 0 && std::isfinite(maxDistance)) {
            float x = real->anchoredPosition().x;
            if (auto* parent = dynamic_cast<engine::RectTransform*>(real->parent())) x += parent->anchoredPosition().x;
            realPosX = x;
            thisPosX = std::min(std::abs(x), maxDistance);
            scale = (maxDistance - thisPosX) / maxDistance;
            if (!(scale > 0)) scale = 0.1f;
            if (engine::RectTransform* target = targetRectTrans.TryGet()) target->localScale = {scale, scale, scale};
        }
    }
    if (needAlphaEffect) {
        alpha = scale <= 0.9f ? 0.8f : 1.0f;
        if (engine::CanvasGroup* group = canvasGroup.TryGet()) {
            group->SetAlpha(alpha);
            group->blocksRaycasts = alpha >= 0.85f;
        }
    }
}

void GridEffectTool::ReadFields(GridEffectTool& tool, engine::FieldReader& fields) {
    fields.ReadRef("realRectTrans", tool.realRectTrans);
    fields.ReadRef("targetRectTrans", tool.targetRectTrans);
    fields.ReadRef("canvasGroup", tool.canvasGroup);
    fields.Read("needScaleEffect", tool.needScaleEffect);
    fields.Read("needAlphaEffect", tool.needAlphaEffect);
    fields.Read("maxDistance", tool.maxDistance);
}

void GridEffectTool::CopyFields(const GridEffectTool& from, GridEffectTool& to, const engine::CloneMap& map) {
    to.realRectTrans = map.Map(from.realRectTrans);
    to.targetRectTrans = map.Map(from.targetRectTrans);
    to.canvasGroup = map.Map(from.canvasGroup);
    to.needScaleEffect = from.needScaleEffect;
    to.needAlphaEffect = from.needAlphaEffect;
    to.maxDistance = from.maxDistance;
}
