// engine.RectTransform: the layout rectangle of a UI object.

#include "engine/RectTransform.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<RectTransform>("engine.RectTransform")
        .Base<Transform>()
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Property("rect", [](const RectTransform& r) { return r.rect(); })
        .Property("offsetMin", [](const RectTransform& r) { return r.offsetMin(); }, [](RectTransform& r, Vector2 v) { r.SetOffsetMin(v); })
        .Property("offsetMax", [](const RectTransform& r) { return r.offsetMax(); }, [](RectTransform& r, Vector2 v) { r.SetOffsetMax(v); });
}

const lua::BindingRegistrar registrar{"engine.RectTransform", Bind};

}  // namespace
