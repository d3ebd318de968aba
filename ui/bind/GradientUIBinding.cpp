// GradientUI: the two colours of the gradient, as colours with channels from 0 to 1. A new colour
// rebuilds the graphic's mesh at its next draw.

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "ui/GradientUI.h"

namespace {

using engine::Color;
using engine::Color32;

void Recolour(GradientUI& gradient, Color32 GradientUI::*field, const Color& color) {
    gradient.*field = Color32::FromColor(color);
    for (engine::Graphic* graphic : gradient.gameObject().GetComponents<engine::Graphic>()) graphic->SetVerticesDirty();
}

void Bind(lua::Binder& b) {
    b.Class<GradientUI>("GradientUI")
        .Base<engine::Behaviour>()
        .Property(
            "topColor", [](const GradientUI& g) { return g.topColor.ToColor(); },
            [](GradientUI& g, Color c) { Recolour(g, &GradientUI::topColor, c); })
        .Doc("The colour of the graphic's highest vertices (channels 0 to 1); setting it redraws the gradient.")
        .Property(
            "bottomColor", [](const GradientUI& g) { return g.bottomColor.ToColor(); },
            [](GradientUI& g, Color c) { Recolour(g, &GradientUI::bottomColor, c); })
        .Doc("The colour of the graphic's lowest vertices (channels 0 to 1); setting it redraws the gradient.");
}

const lua::BindingRegistrar registrar{"GradientUI", Bind};

}  // namespace
