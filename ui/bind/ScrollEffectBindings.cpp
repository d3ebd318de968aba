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
        .Doc("The index of the item the carousel has snapped to.")
        .Method("SetItemIndex", &ScrollEffectTool::SetItemIndex, {"index"})
        .Doc("Sets the item index, kept within the items the content holds.", {{"index", "0 for the first item"}})
        .Method("SetCallBack", &ScrollEffectTool::SetCallBack, {"action"})
        .Doc("Replaces the function called after every snap decision.", {{"action", "function(), or nil for none"}})
        .Method("SetGridTransform", &ScrollEffectTool::SetGridTransform)
        .Doc("Takes the grid's rectangle as the content and its size along the axis; swipes page from then on.")
        .Field("scrollType", &ScrollEffectTool::scrollType)
        .Doc("The axis swipes page along: Horizontal or Vertical (ScrollEffectTool.ScrollType).")
        .Field("grid", &ScrollEffectTool::grid)
        .Doc("The one-row or one-column grid paged through.")
        .Property("scrollSensitivity", &ScrollEffectTool::scrollSensitivity, &ScrollEffectTool::SetScrollSensitivity)
        .Doc("0.01 to 1, default 0.333: the smaller, the shorter the swipe that pages; raises an error outside.")
        .Property("content", [](const ScrollEffectTool& t) { return t.content; })
        .Doc("The rectangle that moves, once SetGridTransform has taken it, or nil.")
        .Property("rectMaxSize", [](const ScrollEffectTool& t) { return t.rectMaxSize; })
        .Doc("The content's size along the axis.")
        .Property("isGridMoving", [](const ScrollEffectTool& t) { return t.isGridMoving; })
        .Doc("Whether a glide to an item is under way.")
        .Property("movingTarget", [](const ScrollEffectTool& t) { return t.movingTarget; })
        .Doc("Where the running glide takes the content.");
    b.Enum<ScrollEffectTool::ScrollType>("ScrollEffectTool.ScrollType");
    b.Class<GridEffectTool>("GridEffectTool")
        .Base<engine::Behaviour>()
        .Field("realRectTrans", &GridEffectTool::realRectTrans)
        .Doc("The item's position holder, whose anchored x with its parent's gives the distance from the centre.")
        .Field("targetRectTrans", &GridEffectTool::targetRectTrans)
        .Doc("The rectangle scaled by the distance.")
        .Field("canvasGroup", &GridEffectTool::canvasGroup)
        .Doc("The group dimmed away from the centre.")
        .Field("needScaleEffect", &GridEffectTool::needScaleEffect)
        .Doc("Whether the item shrinks with its distance from the centre.")
        .Field("needAlphaEffect", &GridEffectTool::needAlphaEffect)
        .Doc("Whether the item dims (alpha 0.8) below scale 0.9.")
        .Field("maxDistance", &GridEffectTool::maxDistance)
        .Doc("The distance at which the scale reaches its least; not above 0 leaves the item as it is.")
        .Property("realPosX", [](const GridEffectTool& t) { return t.realPosX; })
        .Doc("The item's last offset from the centre, with its sign.")
        .Property("thisPosX", [](const GridEffectTool& t) { return t.thisPosX; })
        .Doc("The last distance from the centre, at most maxDistance.")
        .Property("scale", [](const GridEffectTool& t) { return t.scale; })
        .Doc("The last scale worked out, 1 at the centre.")
        .Property("alpha", [](const GridEffectTool& t) { return t.alpha; })
        .Doc("The last group alpha worked out.");
    b.Class<LayoutAnimCell>("LayoutAnimCell")
        .Base<engine::Behaviour>()
        .Method("Show", &LayoutAnimCell::Show)
        .Doc("Fades the cell in and grows its height back, so that the neighbours slide into place.")
        .Method("Hide", &LayoutAnimCell::Hide)
        .Doc("Fades the cell out and shrinks its height to 0.")
        .Method("SetShown", &LayoutAnimCell::SetShown)
        .Doc("Shows the cell at once, at full height.")
        .Method("SetHidden", &LayoutAnimCell::SetHidden)
        .Doc("Hides the cell at once, at height 0.")
        .Property("IsHidden", &LayoutAnimCell::IsHidden)
        .Doc("Whether the cell is hidden or being hidden.")
        .Field("_fadeTime", &LayoutAnimCell::_fadeTime)
        .Doc("Seconds the fade takes.")
        .Field("_sizeTime", &LayoutAnimCell::_sizeTime)
        .Doc("Seconds the height change takes.")
        .Field("_sizeDelay", &LayoutAnimCell::_sizeDelay)
        .Doc("Seconds before the height changes.")
        .Field("_fadeDelay", &LayoutAnimCell::_fadeDelay)
        .Doc("Seconds before the fade starts.")
        .Field("_sizeEase", &LayoutAnimCell::_sizeEase)
        .Doc("The easing curve of the height change (engine.Ease).");
}

const lua::BindingRegistrar registrar{"ScrollEffectTool", Bind};

}  // namespace
