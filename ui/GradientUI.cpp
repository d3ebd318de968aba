#include "ui/GradientUI.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Color.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/VertexHelper.h"
#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<GradientUI>(
    &GradientUI::ReadFields, [](const GradientUI& from, GradientUI& to, const engine::CloneMap&) {
        to.topColor = from.topColor;
        to.bottomColor = from.bottomColor;
    });
}  // namespace

namespace {

std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t);
}

}  // namespace

void GradientUI::ModifyMesh(engine::VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    std::vector<engine::UIVertex> vertices;
    vh.GetUIVertexStream(vertices);
    ApplyGradient(vertices, 0, vertices.size());
    vh.Clear();
    vh.AddUIVertexTriangleStream(vertices);
}

void GradientUI::ApplyGradient(std::vector<engine::UIVertex>& vertices, std::size_t start, std::size_t end) const {
    end = std::min(end, vertices.size());
    if (start >= end) return;
    float bottom = vertices[start].position.y;
    float top = bottom;
    for (std::size_t i = start; i < end; ++i) {
        const float y = vertices[i].position.y;
        if (y > top) top = y;
        else if (y < bottom) bottom = y;
    }
    const float span = top - bottom;
    for (std::size_t i = start; i < end; ++i) {
        const float t = span > 0 ? std::clamp((vertices[i].position.y - bottom) / span, 0.0f, 1.0f) : 1.0f;
        engine::Color32& c = vertices[i].color;
        c = {Mix(bottomColor.r, topColor.r, t), Mix(bottomColor.g, topColor.g, t), Mix(bottomColor.b, topColor.b, t),
             Mix(bottomColor.a, topColor.a, t)};
    }
}

void GradientUI::ReadFields(GradientUI& gradient, engine::FieldReader& fields) {
    engine::Color color;
    if (fields.Read("topColor", color)) gradient.topColor = engine::Color32::FromColor(color);
    if (fields.Read("bottomColor", color)) gradient.bottomColor = engine::Color32::FromColor(color);
}
