// ScrollEffectTool, GridEffectTool and LayoutAnimCell as a script-side owner of a carousel or an
// animated list uses them: the paging tool's index, callback and grid, the carousel item's settings and
// last values, and the animated cell's show and hide.

#include <functional>

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "ui/GridEffectTool.h"
#include "ui/LayoutAnimCell.h"
#include "ui/ScrollEffectTool.h"

namespace {

void Bind(lua::Binder& b) {
    b.Class<ScrollEffectTool>("ScrollEffectTool")
        .Base<engine::Behaviour>()
        .Method("GetItemIndex", &ScrollEffectTool::GetItemIndex)
        .Method("SetItemIndex", &ScrollEffectTool::SetItemIndex, {"index"})
        .Method("SetCallBack", &ScrollEffectTool::SetCallBack, {"action"})
        .Method("SetGridTransform", &ScrollEffectTool::SetGridTransform)
        .Field("scrollType", &ScrollEffectTool::scrollType)
        .Field("grid", &ScrollEffectTool::grid)
        .Property("scrollSensitivity", &ScrollEffectTool::scrollSensitivity, &ScrollEffectTool::SetScrollSensitivity)
        .Property("content", [](const ScrollEffectTool& t) { return t.content; })
        .Property("rectMaxSize", [](const ScrollEffectTool& t) { return t.rectMaxSize; })
        .Property("isGridMoving", [](const ScrollEffectTool& t) { return t.isGridMoving; })
        .Property("movingTarget", [](const ScrollEffectTool& t) { return t.movingTarget; });
    b.Enum<ScrollEffectTool::ScrollType>("ScrollEffectTool.ScrollType");
    b.Class<GridEffectTool>("GridEffectTool")
        .Base<engine::Behaviour>()
        .Field("realRectTrans", &GridEffectTool::realRectTrans)
        .Field("targetRectTrans", &GridEffectTool::targetRectTrans)
        .Field("canvasGroup", &GridEffectTool::canvasGroup)
        .Field("needScaleEffect", &GridEffectTool::needScaleEffect)
        .Field("needAlphaEffect", &GridEffectTool::needAlphaEffect)
        .Field("maxDistance", &GridEffectTool::maxDistance)
        .Property("realPosX", [](const GridEffectTool& t) { return t.realPosX; })
        .Property("thisPosX", [](const GridEffectTool& t) { return t.thisPosX; })
        .Property("scale", [](const GridEffectTool& t) { return t.scale; })
        .Property("alpha", [](const GridEffectTool& t) { return t.alpha; });
    b.Class<LayoutAnimCell>("LayoutAnimCell")
        .Base<engine::Behaviour>()
        .Method("Show", &LayoutAnimCell::Show)
        .Method("Hide", &LayoutAnimCell::Hide)
        .Method("SetShown", &LayoutAnimCell::SetShown)
        .Method("SetHidden", &LayoutAnimCell::SetHidden)
        .Property("IsHidden", &LayoutAnimCell::IsHidden)
        .Field("_fadeTime", &LayoutAnimCell::_fadeTime)
        .Field("_sizeTime", &LayoutAnimCell::_sizeTime)
        .Field("_sizeDelay", &LayoutAnimCell::_sizeDelay)
        .Field("_fadeDelay", &LayoutAnimCell::_fadeDelay)
        .Field("_sizeEase", &LayoutAnimCell::_sizeEase);
}

const lua::BindingRegistrar registrar{"ScrollEffectTool", Bind};

}  // namespace
