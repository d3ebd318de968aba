// engine.RectTransform: the layout rectangle of a UI object.

#include <vector>

#include "engine/core/RectTransform.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

std::vector<Vector3> Corners(const std::array<Vector3, 4>& corners) { return {corners.begin(), corners.end()}; }

void Bind(lua::Binder& b) {
    b.Class<RectTransform>("engine.RectTransform")
        .Base<Transform>()
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Doc("The lower-left anchor, in fractions of the parent's rectangle.")
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Doc("The upper-right anchor, in fractions of the parent's rectangle.")
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Doc("The point the rectangle is placed, scaled and turned by, in fractions of its own size.")
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Doc("The pivot's position relative to the anchors' reference point.")
        .Property("anchoredPosition3D", &RectTransform::anchoredPosition3D, &RectTransform::SetAnchoredPosition3D)
        .Doc("anchoredPosition with the z position.")
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Doc("The size beyond what the anchors span of the parent.")
        .Property("rect", [](const RectTransform& r) { return r.rect(); })
        .Doc("The rectangle in the object's own space, its origin at the pivot.")
        .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
        .Doc("The lower-left corner relative to the lower-left anchor.")
        .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax)
        .Doc("The upper-right corner relative to the upper-right anchor.")
        .Method("SetSizeWithCurrentAnchors", &RectTransform::SetSizeWithCurrentAnchors, {"axis", "size"})
        .Doc("Makes the rectangle that long along an axis, keeping the anchors and the pivot's place.",
             {{"axis", "engine.RectTransform.Axis"}})
        .Method("SetInsetAndSizeFromParentEdge", &RectTransform::SetInsetAndSizeFromParentEdge, {"edge", "inset", "size"})
        .Doc("Anchors the rectangle to one edge of the parent, `inset` from it and `size` long across it.",
             {{"edge", "engine.RectTransform.Edge"}})
        .Method("GetLocalCorners", [](const RectTransform& r) { return Corners(r.GetLocalCorners()); })
        .Doc("The rectangle's four corners in its own space, clockwise from the bottom left.")
        .Method("GetWorldCorners", [](const RectTransform& r) { return Corners(r.GetWorldCorners()); })
        .Doc("The rectangle's four corners in world (canvas) space, clockwise from the bottom left.");
    b.Enum<RectTransform::Edge>("engine.RectTransform.Edge", {{"Left", RectTransform::Edge::Left},
                                                              {"Right", RectTransform::Edge::Right},
                                                              {"Top", RectTransform::Edge::Top},
                                                              {"Bottom", RectTransform::Edge::Bottom}});
    b.Enum<RectTransform::Axis>("engine.RectTransform.Axis",
                                {{"Horizontal", RectTransform::Axis::Horizontal}, {"Vertical", RectTransform::Axis::Vertical}});
}

const lua::BindingRegistrar registrar{"engine.RectTransform", Bind};

}  // namespace
