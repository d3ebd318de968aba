#include "engine/render/GUI.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/text/Font.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontLibrary.h"
#include "engine/render/IOnGUIHandler.h"
#include "engine/render/Rasterizer.h"
#include "engine/image/RenderTexture.h"
#include "engine/text/TextGenerationSettings.h"
#include "engine/text/TextGenerator.h"
#include "engine/image/Texture2D.h"

namespace engine {

namespace {

// The labels of the OnGUI pass under way on this thread, or nullptr outside one.
thread_local std::vector<GUI::Label>* tCollecting = nullptr;

struct CollectScope {
    explicit CollectScope(std::vector<GUI::Label>& labels) : previous(tCollecting) { tCollecting = &labels; }
    ~CollectScope() { tCollecting = previous; }
    CollectScope(const CollectScope&) = delete;
    CollectScope& operator=(const CollectScope&) = delete;
    std::vector<GUI::Label>* previous;
};

Rasterizer::Vertex ToVertex(float x, float y, const Color& c, float u, float v) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {x, y, std::clamp(c.r, 0.0f, 1.0f) * a, std::clamp(c.g, 0.0f, 1.0f) * a, std::clamp(c.b, 0.0f, 1.0f) * a, a, u, v};
}

void DrawOne(const GUI::Label& label, Rasterizer& raster) {
    if (label.text.empty() || label.position.width <= 0 || label.position.height <= 0) return;
    FontAtlas& atlas = FontLibrary::Shared().Atlas(FontLibrary::kDefaultFont);
    TextGenerationSettings settings;
    // The label's own space has y up with its top edge at 0, so a glyph at (x, y) lands on the target
    // at (left + x, top - y).
    settings.rect = {0, -label.position.height, label.position.width, label.position.height};
    settings.fontSize = label.style.fontSize;
    settings.color = label.style.textColor;
    const TextLayout layout = TextGenerator::Generate(label.text, settings, atlas);
    const Texture2D& texture = atlas.texture();
    const Rasterizer::Texture texels{texture.drawnPixels().data(), texture.width(), texture.height(), texture.drawnOpaque()};
    const float left = label.position.x, top = label.position.y;
    for (const TextLayout::Glyph& glyph : layout.glyphs) {
        const Rect& p = glyph.position;
        // Atlas rows count from the top, texture coordinates from the bottom (as Text's mesh has it).
        const float u0 = glyph.uv.x, u1 = glyph.uv.x + glyph.uv.width;
        const float v0 = 1.0f - glyph.uv.y - glyph.uv.height, v1 = 1.0f - glyph.uv.y;
        const Rasterizer::Vertex bl = ToVertex(left + p.x, top - p.y, glyph.color, u0, v0);
        const Rasterizer::Vertex tl = ToVertex(left + p.x, top - (p.y + p.height), glyph.color, u0, v1);
        const Rasterizer::Vertex tr = ToVertex(left + p.x + p.width, top - (p.y + p.height), glyph.color, u1, v1);
        const Rasterizer::Vertex br = ToVertex(left + p.x + p.width, top - p.y, glyph.color, u1, v0);
        raster.DrawTriangle(bl, tl, tr, &texels, raster.Bounds(), nullptr);
        raster.DrawTriangle(tr, br, bl, &texels, raster.Bounds(), nullptr);
    }
}

}  // namespace

void GUI::DrawLabel(const Rect& position, const std::string& text, const GUIStyle& style) {
    if (!tCollecting) throw std::logic_error("GUI functions can only be called from inside OnGUI");
    tCollecting->push_back({position, text, style});
}

std::vector<GUI::Label> GUI::Collect(Engine& engine) {
    std::vector<Label> labels;
    std::vector<Handle<Behaviour>> drawers;
    for (IOnGUIHandler* handler : engine.FindObjectsOfType<IOnGUIHandler>())
        if (auto* behaviour = dynamic_cast<Behaviour*>(handler); behaviour && behaviour->enabled())
            drawers.emplace_back(behaviour);
    CollectScope scope(labels);
    for (const Handle<Behaviour>& drawer : drawers)
        if (Behaviour* behaviour = drawer.TryGet(); behaviour && behaviour->isActiveAndEnabled())
            Engine::Invoke([behaviour] { dynamic_cast<IOnGUIHandler&>(*behaviour).OnGUI(); });
    return labels;
}

bool GUI::Draw(Engine& engine, RenderTexture& target) {
    const std::vector<Label> labels = Collect(engine);
    if (labels.empty()) return false;
    Rasterizer raster(target);
    for (const Label& label : labels) {
        try {
            DrawOne(label, raster);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("drawing a GUI label: ") + e.what());
        }
    }
    return true;
}

}  // namespace engine
