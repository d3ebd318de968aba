#pragma once
// One item of a carousel that shrinks and dims with its horizontal distance from the centre of the
// view, so that the centred item is the largest: each frame the item's offset (its position holder's
// anchored x plus that of the moving content, its parent) gives the scale of targetRectTrans, from 1 at
// the centre down to 0 at maxDistance (held at 0.1 there and beyond), and a group alpha of 0.8 below
// scale 0.9 (clickable only at 0.85 and more). A maxDistance that is not above 0 leaves the item as
// it is.
//
// Scene files name it "GridEffectTool", with the fields realRectTrans, targetRectTrans, canvasGroup
// (references), needScaleEffect, needAlphaEffect and maxDistance. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeName.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class CloneMap;
class FieldReader;
}  // namespace engine

class GridEffectTool : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("GridEffectTool")

    engine::Handle<engine::RectTransform> realRectTrans;
    engine::Handle<engine::RectTransform> targetRectTrans;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    bool needScaleEffect = false;
    bool needAlphaEffect = false;
    float maxDistance = 1000;
    // The last values worked out.
    float realPosX = 0;
    float thisPosX = 0;
    float scale = 0;
    float alpha = 1;

    static void ReadFields(GridEffectTool& tool, engine::FieldReader& fields);
    static void CopyFields(const GridEffectTool& from, GridEffectTool& to, const engine::CloneMap& map);

protected:
    void Update() override;
};
