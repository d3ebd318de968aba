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
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("anchoredPosition3D", &RectTransform::anchoredPosition3D, &RectTransform::SetAnchoredPosition3D)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("rect", [](const RectTransform& r) { return r.rect(); })
        .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax)
        .Method("SetSizeWithCurrentAnchors", &RectTransform::SetSizeWithCurrentAnchors, {"axis", "size"})
        .Method("SetInsetAndSizeFromParentEdge", &RectTransform::SetInsetAndSizeFromParentEdge, {"edge", "inset", "size"})
        .Method("GetLocalCorners", [](const RectTransform& r) { return Corners(r.GetLocalCorners()); })
        .Method("GetWorldCorners", [](const RectTransform& r) { return Corners(r.GetWorldCorners()); });
    b.Enum<RectTransform::Edge>("engine.RectTransform.Edge", {{"Left", RectTransform::Edge::Left},
                                                              {"Right", RectTransform::Edge::Right},
                                                              {"Top", RectTransform::Edge::Top},
                                                              {"Bottom", RectTransform::Edge::Bottom}});
    b.Enum<RectTransform::Axis>("engine.RectTransform.Axis",
                                {{"Horizontal", RectTransform::Axis::Horizontal}, {"Vertical", RectTransform::Axis::Vertical}});
}

const lua::BindingRegistrar registrar{"engine.RectTransform", Bind};

}  // namespace
