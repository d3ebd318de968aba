#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <exception>
#include <tuple>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/image/Material.h"
#include "engine/ui/RectMask2D.h"
#include "engine/image/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/image/RowProgress.h"

namespace engine {

namespace {

using PixelRect = Rasterizer::PixelRect;
using Vertex = Rasterizer::Vertex;
using Coverage = Rasterizer::Coverage;

using DrawnItem = FrameRenderer::DrawnItem;

// The pixels whose centres lie inside [x0, x1) x [y0, y1) (target pixels, y down).
PixelRect CentresInside(float x0, float y0, float x1, float y1) {
    auto edge = [](float v) {
        if (std::isnan(v)) return 0;  // a NaN rectangle covers nothing
        return static_cast<int>(std::clamp(std::ceil(v - 0.5f), -1.0e6f, 1.0e6f));
    };
    return {edge(x0), edge(y0), edge(x1), edge(y1)};
}

// One canvas's graphics drawn into a target.
class CanvasDraw {
public:
    // `camera` is the one drawing a world-space canvas: the canvas lies in its world, seen through it.
    CanvasDraw(RenderTexture& target, const Rect& area, const Camera* camera = nullptr)
        : _raster(target), _target(target), _area(area), _camera(camera) {}

    void Run(Canvas& canvas) {
        Collect(canvas);
        Draw(_raster.Bounds());
    }

    // Finds what the canvas draws, in drawing order, without drawing it yet.
    void Collect(Canvas& canvas) {
        // The canvas covers the area: world space below it is the area's pixels from its lower-left corner.
        // A nested layer lies where its root canvas, fitted first, puts it. A world-space canvas seen by a
        // camera keeps its own place in the world.
        Canvas& fitted = const_cast<Canvas&>(canvas.layerRoot());
        _world = _camera && fitted.renderMode == RenderMode::WorldSpace;
        if (_world) {
            const float unit = _area.height / (2 * _camera->orthographicSize);
            const Vector3 eye = _camera->transform().position();
            const float top = static_cast<float>(_target.height()) - _area.y;
            _worldToTarget = {unit, 0, 0, -unit, _area.x + _area.width / 2 - eye.x * unit, top - _area.height / 2 + eye.y * unit};
        } else if (fitted.FitRootRect({_area.width, _area.height})) {
            if (LayoutRebuilder* rebuilder = LayoutRebuilder::Of(fitted)) rebuilder->RebuildMarked();
        }
        if (!_world) {
            const float top = static_cast<float>(_target.height()) - _area.y;
            _worldToTarget = {1, 0, 0, -1, _area.x, top};
        }
        Transform& root = canvas.transform();
        _layer = &root;
        const float height = static_cast<float>(_target.height());
        const PixelRect clip = PixelRect{static_cast<int>(_area.x), static_cast<int>(height - _area.y - _area.height),
                                         static_cast<int>(_area.x + _area.width), static_cast<int>(height - _area.y)}
                                   .Intersect(_raster.Bounds());
        // An item points at its texture's drawn pixels, and making a later item may free them: a text
        // whose glyphs grow the font atlas replaces the atlas's texture under the texts before it. The
        // canvas is collected again until no drawn copy went meanwhile (the second pass finds the glyphs
        // in place); one that never settles draws nothing rather than freed memory.
        const std::size_t firstItem = _items.size();
        const std::size_t firstVertex = _vertices.size();
        for (int attempt = 1;; ++attempt) {
            const std::uint64_t released = Texture2D::DrawnCopiesReleased();
            Visit(root, clip, nullptr, CanvasGroup::GetInheritedAlpha(root));
            if (Texture2D::DrawnCopiesReleased() == released) break;
            _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(firstItem), _items.end());
            _vertices.erase(_vertices.begin() + static_cast<std::ptrdiff_t>(firstVertex), _vertices.end());
            if (attempt == 4) {
                Debug::LogError("drawing '" + canvas.gameObject().name() + "': its textures kept changing while it was collected");
                return;
            }
        }
        // Hierarchy order, then render queue.
        std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.queue < b.queue; });
    }

    // Draws what Collect found, inside `limit` only.
    void Draw(const PixelRect& limit) {
        for (const Item& item : _items) {
            const PixelRect clip = item.clip.Intersect(limit);
            if (clip.empty() || item.bounds.Intersect(limit).empty()) continue;  // bounds hold every pixel it draws
            const Rasterizer::Texture* texture = item.texture.texels ? &item.texture : nullptr;
            const Rasterizer::Texture* opacity = item.opacity.texels ? &item.opacity : nullptr;
            for (std::size_t i = 0; i + 2 < item.indexCount; i += 3) {
                const std::int32_t* t = item.indices + i;
                _raster.DrawTriangle(_vertices[item.first + t[0]], _vertices[item.first + t[1]],
                                     _vertices[item.first + t[2]], texture, clip, item.mask, opacity);
            }
        }
    }

    // What each item draws, as a digest and the pixels it can touch: equal digests draw equal pixels.
    void Record(std::vector<DrawnItem>& out) const {
        for (const Item& item : _items) out.push_back({item.bounds, item.signature});
    }

private:
    struct Item {
        std::size_t first;  // in _vertices
        std::size_t vertexCount;
        const std::int32_t* indices;
        std::size_t indexCount;
        Rasterizer::Texture texture;
        Rasterizer::Texture opacity;  // the material's opacity mask, when it has one
        PixelRect clip;
        const Coverage* mask;
        int queue;
        PixelRect bounds;  // the pixels it can touch
        std::uint64_t signature;
    };

    // A digest of everything that decides an item's pixels: its vertices and triangles, its texture's
    // pixels, its opacity mask's pixels, its clip and its mask. `texture` is the texture's own revision (a render texture, whose
    // content nothing tracks, gets a new one every time).
    void Sign(Item& item, const void* textureId, std::uint64_t textureRevision, const Texture2D* opacity,
              std::uint64_t maskSignature) const {
        std::uint64_t h = 0xcbf29ce484222325ULL;
        auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ULL; };
        auto mixBytes = [&](const void* data, std::size_t bytes) {
            const auto* p = static_cast<const unsigned char*>(data);
            std::size_t i = 0;
            for (; i + 8 <= bytes; i += 8) {
                std::uint64_t word;
                std::memcpy(&word, p + i, 8);
                mix(word);
            }
            for (; i < bytes; ++i) mix(p[i]);
        };
        mixBytes(_vertices.data() + item.first, item.vertexCount * sizeof(Vertex));
        mixBytes(item.indices, item.indexCount * sizeof(std::int32_t));
        mix(reinterpret_cast<std::uintptr_t>(textureId));
        mix(textureRevision);
        mix(static_cast<std::uint64_t>(item.texture.width) << 32 | static_cast<std::uint32_t>(item.texture.height));
        mix(reinterpret_cast<std::uintptr_t>(opacity));
        mix(opacity ? opacity->drawnRevision() : 0);
        mixBytes(&item.clip, sizeof item.clip);
        mix(maskSignature);
        mix(static_cast<std::uint64_t>(item.queue));
        item.signature = h;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (std::size_t i = item.first; i < item.first + item.vertexCount; ++i) {
            x0 = std::min(x0, _vertices[i].x);
            y0 = std::min(y0, _vertices[i].y);
            x1 = std::max(x1, _vertices[i].x);
            y1 = std::max(y1, _vertices[i].y);
        }
        PixelRect box = CentresInside(x0, y0, x1 + 1, y1 + 1).Intersect(item.clip);
        if (item.mask) box = box.Intersect(item.mask->box);
        item.bounds = box.empty() ? PixelRect{} : box;
    }

    // From world space (the area's pixels from its lower-left corner, y up) to target pixels (y down).
    Affine2D WorldToTarget() const { return _worldToTarget; }

    // The target pixels inside the rectangle as placed in world space (the upright box holding it).
    PixelRect Bounds(const RectTransform& rect) const {
        const Rect box = rect.PixelRect();
        if (_world) {
            const Vector2 a = _worldToTarget.Apply({box.xMin(), box.yMax()}), b = _worldToTarget.Apply({box.xMax(), box.yMin()});
            return CentresInside(a.x, a.y, b.x, b.y);
        }
        const float top = static_cast<float>(_target.height()) - _area.y;
        return CentresInside(_area.x + box.xMin(), top - box.yMax(), _area.x + box.xMax(), top - box.yMin());
    }

    // Pixels of the target that one unit of the object's space covers: the longer of its two axes as
    // drawn, in steps of 1/64 (so that a scale that drifts in the last bits keeps its mesh).
    float PixelScale(const RectTransform& rect) const {
        const Affine2D m = _worldToTarget * rect.localToWorld();
        const float scale = std::max(std::hypot(m.a, m.c), std::hypot(m.b, m.d));
        if (!std::isfinite(scale) || scale <= 0) return 1;
        return std::max(1.0f / 64, std::round(scale * 64) / 64);
    }

    static Graphic* DrawnGraphic(GameObject& go) {
        for (Graphic* g : go.GetComponents<Graphic>())
            if (g->enabled()) return g;
        return nullptr;
    }

    template <class T>
    static T* Enabled(GameObject& go) {
        for (T* c : go.GetComponents<T>())
            if (c->enabled()) return c;
        return nullptr;
    }

    // The graphic's mesh in target pixels as an item (not yet queued); false when it draws nothing.
    bool MakeItem(Graphic& graphic, const RectTransform& rect, const PixelRect& clip, const Coverage* mask,
                  float groupAlpha, Item& item) {
        const VertexHelper* mesh;
        try {
            mesh = &graphic.Mesh(rect.rect(), PixelScale(rect));
        } catch (const std::exception& e) {
            Debug::LogError("drawing '" + graphic.gameObject().name() + "': " + e.what());
            return false;
        }
        if (mesh->currentIndexCount() == 0) return false;
        const Material* material = graphic.material();
        const Color base = material ? material->color() : Color::white();
        const Color state = graphic.stateTint();
        const Color tint{base.r * state.r, base.g * state.g, base.b * state.b, base.a * state.a};
        item.first = _vertices.size();
        item.vertexCount = mesh->vertices().size();
        item.indices = mesh->indices().data();
        item.indexCount = mesh->indices().size();
        item.texture = {};
        const void* textureId = nullptr;
        std::uint64_t textureRevision = 0;
        if (const RenderTexture* picture = graphic.mainRenderTexture()) {
            // Not the picture being drawn: it would read what it writes.
            if (picture != &_target) item.texture = {picture->data(), picture->width(), picture->height(), false};
            textureId = picture;
            textureRevision = NextRevision();
        } else if (const Texture2D* t = graphic.mainTexture()) {
            item.texture = {t->drawnPixels().data(), t->width(), t->height(), t->drawnOpaque()};
            textureId = t;
            textureRevision = t->drawnRevision();
        }
        item.opacity = {};
        const Texture2D* opacity = material ? material->opacityMask() : nullptr;
        if (opacity) item.opacity = {opacity->drawnPixels().data(), opacity->width(), opacity->height(), opacity->drawnOpaque()};
        item.clip = clip;
        item.mask = mask;
        item.queue = material ? material->renderQueue() : Material::kDefaultRenderQueue;
        const Affine2D toTarget = WorldToTarget() * rect.localToWorld();
        // A mesh with depth under a turn out of the plane: its z moves its vertices across the picture.
        const Affine3D& toWorld3D = rect.localToWorld3D();
        const bool depth = !toWorld3D.IsPlanar();
        for (const UIVertex& v : mesh->vertices()) {
            Vector2 p;
            if (depth && v.position.z != 0) {
                const Vector3 w = toWorld3D.Apply(v.position);
                p = WorldToTarget().Apply({w.x, w.y});
            } else {
                p = toTarget.Apply({v.position.x, v.position.y});
            }
            const float a = v.color.a / 255.0f * std::clamp(tint.a, 0.0f, 1.0f) * groupAlpha;
            Vertex out;
            out.x = p.x;
            out.y = p.y;
            out.r = v.color.r / 255.0f * std::clamp(tint.r, 0.0f, 1.0f) * a;
            out.g = v.color.g / 255.0f * std::clamp(tint.g, 0.0f, 1.0f) * a;
            out.b = v.color.b / 255.0f * std::clamp(tint.b, 0.0f, 1.0f) * a;
            out.a = a;
            out.u = v.uv0.x;
            out.v = v.uv0.y;
            _vertices.push_back(out);
        }
        Sign(item, textureId, textureRevision, opacity, mask ? mask->signature : 0);
        return true;
    }

    static std::uint64_t NextRevision() {
        static std::uint64_t revision = 0;
        return ++revision;
    }

    // The coverage of a mask graphic's item, inside `clip` and the mask above.
    const Coverage& Cover(const Item& item, const PixelRect& clip, const Coverage* parent) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (std::size_t i = item.first; i < _vertices.size(); ++i) {
            x0 = std::min(x0, _vertices[i].x);
            y0 = std::min(y0, _vertices[i].y);
            x1 = std::max(x1, _vertices[i].x);
            y1 = std::max(y1, _vertices[i].y);
        }
        PixelRect box = CentresInside(x0, y0, x1 + 1, y1 + 1).Intersect(clip).Intersect(_raster.Bounds());
        if (parent) box = box.Intersect(parent->box);
        Coverage& c = _masks.emplace_back();
        if (box.empty()) box = {};
        c.box = box;
        c.signature = item.signature * 31 + (parent ? parent->signature : 0) + 1;
        c.bits.assign(static_cast<std::size_t>(box.x1 - box.x0) * static_cast<std::size_t>(box.y1 - box.y0), 0);
        if (box.empty()) return c;
        const Rasterizer::Texture* texture = item.texture.texels ? &item.texture : nullptr;
        for (std::size_t i = 0; i + 2 < item.indexCount; i += 3) {
            const std::int32_t* t = item.indices + i;
            Rasterizer::CoverTriangle(_vertices[item.first + t[0]], _vertices[item.first + t[1]],
                                      _vertices[item.first + t[2]], texture, box, parent, c);
        }
        return c;
    }

    // Objects without a RectTransform have no rectangle to draw into: only their children are drawn.
    // `alpha` is the CanvasGroup alpha of the parent; a subtree faded out entirely draws nothing.
    void Visit(Transform& node, PixelRect clip, const Coverage* mask, float alpha) {
        GameObject& go = node.gameObject();
        if (!go.activeSelf() || go.IsDestroyPending()) return;
        if (&node != _layer)
            if (const Canvas* nested = Enabled<Canvas>(go); nested && nested->overrideSorting) return;  // a layer of its own
        if (Enabled<CanvasGroup>(go)) alpha = CanvasGroup::GetInheritedAlpha(node);
        if (!(alpha > 0)) return;
        const auto* rect = dynamic_cast<const RectTransform*>(&node);
        if (rect && Enabled<RectMask2D>(go)) clip = clip.Intersect(Bounds(*rect));
        if (clip.empty()) return;
        Graphic* graphic = rect ? DrawnGraphic(go) : nullptr;
        Mask* maskHere = Enabled<Mask>(go);
        if (maskHere && !graphic) return;  // a mask without a graphic shows nothing below it
        if (graphic) {
            Item item;
            const bool drawn = MakeItem(*graphic, *rect, clip, mask, alpha, item);
            if (maskHere) {
                if (!drawn) return;
                const Coverage& coverage = Cover(item, clip, mask);
                if (maskHere->showMaskGraphic) _items.push_back(item);
                mask = &coverage;
                clip = clip.Intersect(coverage.box);
                if (clip.empty()) return;
            } else if (drawn) {
                _items.push_back(item);
            }
        }
        for (Transform* child : node.children()) Visit(*child, clip, mask, alpha);
    }

    Rasterizer _raster;
    RenderTexture& _target;
    Rect _area;
    const Camera* _camera;
    bool _world = false;
    Affine2D _worldToTarget;
    const Transform* _layer = nullptr;
    std::vector<Vertex> _vertices;
    std::vector<Item> _items;
    std::deque<Coverage> _masks;
};

// The map from an object's own space to the world: each transform's local position, rotation and
// scale, up the tree.
Affine3D WorldMatrix(const Transform& transform) {
    Affine3D m;
    for (const Transform* t = &transform; t; t = t->parent())
        m = Affine3D::Translation(t->localPosition) * Affine3D::Rotation(t->localEulerAngles) *
            Affine3D::Scale(t->localScale) * m;
    return m;
}

// A world renderer as `camera` sees it in `area` of `target`: the camera's position at the area's
// centre, 2 orthographicSize world units across the area's height, looking along z. Made before it
// is drawn, so that it can be drawn a band of rows at a time.
class RendererDraw {
public:
    RendererDraw(const Renderer& renderer, const Camera& camera, RenderTexture& target, const Rect& area) : _raster(target) {
        renderer.PopulateMesh(_mesh);
        if (_mesh.triangles.empty() || _mesh.colors.size() != _mesh.positions.size() ||
            _mesh.uvs.size() != _mesh.positions.size()) {
            _mesh.triangles.clear();
            return;
        }
        const float size = camera.orthographicSize;
        if (!std::isfinite(size) || !(size > 0)) {
            _mesh.triangles.clear();
            return;
        }
        const float unit = area.height / (2 * size);
        const Vector3 eye = camera.transform().position();
        const float top = static_cast<float>(target.height()) - area.y;
        const Affine3D toWorld = WorldMatrix(renderer.transform());
        const Material* material = renderer.sharedMaterial();
        const Color tint = material ? material->color() : Color::white();
        _vertices.resize(_mesh.positions.size());
        for (std::size_t i = 0; i < _vertices.size(); ++i) {
            const Vector3 w = toWorld.Apply(_mesh.positions[i]);
            Vertex& v = _vertices[i];
            v.x = area.x + area.width / 2 + (w.x - eye.x) * unit;
            v.y = top - (area.height / 2 + (w.y - eye.y) * unit);
            const Color& c = _mesh.colors[i];
            v.a = std::clamp(c.a, 0.0f, 1.0f) * std::clamp(tint.a, 0.0f, 1.0f);
            v.r = std::clamp(c.r, 0.0f, 1.0f) * std::clamp(tint.r, 0.0f, 1.0f) * v.a;
            v.g = std::clamp(c.g, 0.0f, 1.0f) * std::clamp(tint.g, 0.0f, 1.0f) * v.a;
            v.b = std::clamp(c.b, 0.0f, 1.0f) * std::clamp(tint.b, 0.0f, 1.0f) * v.a;
            v.u = _mesh.uvs[i].x;
            v.v = _mesh.uvs[i].y;
        }
        if (const Texture2D* t = renderer.mainTexture())
            _texture = {t->drawnPixels().data(), t->width(), t->height(), t->drawnOpaque()};
        _clip = {static_cast<int>(area.x), static_cast<int>(top - area.height), static_cast<int>(area.x + area.width),
                 static_cast<int>(top)};
    }

    // Draws the part inside `limit`.
    void Draw(const PixelRect& limit) {
        const PixelRect clip = _clip.Intersect(limit);
        if (clip.empty()) return;
        const auto& triangles = _mesh.triangles;
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
            _raster.DrawTriangle(_vertices[static_cast<std::size_t>(triangles[i])],
                                 _vertices[static_cast<std::size_t>(triangles[i + 1])],
                                 _vertices[static_cast<std::size_t>(triangles[i + 2])], _texture.texels ? &_texture : nullptr,
                                 clip, nullptr);
    }

private:
    Rasterizer _raster;
    Renderer::Mesh _mesh;
    std::vector<Vertex> _vertices;
    Rasterizer::Texture _texture;
    PixelRect _clip;
};

// Clears the pixels of `area` (from the lower-left corner) inside `limit` (target pixels).
void ClearArea(RenderTexture& target, const Rect& area, Color color, const PixelRect& limit) {
    const int h = target.height();
    const PixelRect box = PixelRect{static_cast<int>(area.x), static_cast<int>(h - area.y - area.height),
                                    static_cast<int>(area.x + area.width), static_cast<int>(h - area.y)}
                              .Intersect({0, 0, target.width(), h})
                              .Intersect(limit);
    if (box.empty()) return;
    if (box.x0 == 0 && box.y0 == 0 && box.x1 == target.width() && box.y1 == h) {
        target.Clear(color);
        return;
    }
    RenderTexture one(1, 1);
    one.Clear(color);
    std::uint32_t word;
    std::memcpy(&word, one.data(), 4);
    auto* pixels = reinterpret_cast<std::uint32_t*>(target.data());
    for (int y = box.y0; y < box.y1; ++y)
        std::fill(pixels + static_cast<std::size_t>(y) * target.width() + box.x0,
                  pixels + static_cast<std::size_t>(y) * target.width() + box.x1, word);
}

void ClearArea(RenderTexture& target, const Rect& area, Color color) {
    ClearArea(target, area, color, {0, 0, target.width(), target.height()});
}

// Rows a camera draws at a time when another thread reads what it has drawn: a whole number of a
// JPEG encoder's rows of blocks (16), enough for the triangles' set-up to stay small beside their rows.
constexpr int kBandRows = 64;

}  // namespace

FrameRenderer::FrameRenderer(Engine& engine)
    : _engine(engine), _hook(engine.AddFrameHook(FramePhase::Render, [this] { RenderPhase(); }, FrameOrder::kRenderer)) {}

FrameRenderer& FrameRenderer::Of(Engine& engine) { return engine.System<FrameRenderer>(); }
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::SetScreenWanted(bool wanted) {
    _screenWanted = std::max(0, _screenWanted + (wanted ? 1 : -1));
}

void FrameRenderer::DrawCanvases(const std::vector<Canvas*>& canvases, RenderTexture& target, const Rect& area) {
    for (Canvas* canvas : canvases) CanvasDraw(target, area).Run(*canvas);
}

namespace {

// The canvas layers in drawing order.
std::vector<Canvas*> RootCanvases(Engine& engine) { return Canvas::Layers(engine); }

}  // namespace

namespace {

std::vector<Renderer*> EnabledRenderers(Engine& engine) {
    std::vector<Renderer*> renderers;
    for (Renderer* r : engine.FindObjectsOfType<Renderer>())
        if (r->enabled()) renderers.push_back(r);
    return renderers;
}

}  // namespace

void FrameRenderer::DrawCamera(Camera& camera, const std::vector<Canvas*>& canvases,
                               const std::vector<Renderer*>& renderers, RowProgress* drawn) {
    RenderTexture* target = camera.targetTexture();
    RenderTexture& picture = target ? *target : _screen;
    const Rect area = camera.PixelRect(picture.width(), picture.height());
    // The renderers and the canvases the camera sees, by sorting layer, order and render queue.
    struct Drawn {
        int layer, order, queue, kind;  // kind: 0 a renderer, 1 a canvas
        Renderer* renderer;
        Canvas* canvas;
    };
    std::vector<Drawn> order;
    for (Renderer* r : renderers)
        if (camera.SeesLayer(r->gameObject().layer))
            order.push_back({r->sortingLayerIndex(), r->sortingOrder, r->renderQueue(), 0, r, nullptr});
    const int defaultLayer = Renderer::SortingLayerIndex("Default");
    for (Canvas* c : canvases)
        if (const Canvas& root = c->layerRoot();
            root.renderMode != RenderMode::ScreenSpaceOverlay && camera.SeesLayer(root.gameObject().layer))
            order.push_back({defaultLayer, c->sortingOrder, Material::kDefaultRenderQueue, 1, nullptr, c});
    std::stable_sort(order.begin(), order.end(), [](const Drawn& a, const Drawn& b) {
        return std::tie(a.layer, a.order, a.queue, a.kind) < std::tie(b.layer, b.order, b.queue, b.kind);
    });
    // Everything is found before anything is drawn (as a screen draw of the overlays does), so that the
    // picture can be drawn a band of rows at a time; a row is drawn the same whichever band holds it.
    std::vector<std::unique_ptr<RendererDraw>> renderersDrawn;
    std::vector<std::unique_ptr<CanvasDraw>> canvasesDrawn;
    for (const Drawn& d : order) {
        if (d.renderer) {
            renderersDrawn.push_back(std::make_unique<RendererDraw>(*d.renderer, camera, picture, area));
        } else {
            canvasesDrawn.push_back(std::make_unique<CanvasDraw>(picture, area, &camera));
            canvasesDrawn.back()->Collect(*d.canvas);
            // Where the canvas lies on the screen, for hit tests through the camera.
            if (!target) d.canvas->SetScreenPlacement(Canvas::ScreenPlacement{camera.CanvasToScreen(*d.canvas, area), area});
        }
    }
    const int height = picture.height();
    const int band = drawn ? kBandRows : height;
    for (int y = 0; y < height; y += band) {
        const PixelRect limit{0, y, picture.width(), std::min(height, y + band)};
        ClearArea(picture, area, camera.backgroundColor, limit);
        std::size_t r = 0, c = 0;
        for (const Drawn& d : order) {
            if (d.renderer) renderersDrawn[r++]->Draw(limit);
            else canvasesDrawn[c++]->Draw(limit);
        }
        if (drawn) drawn->Finish(limit.y1);
    }
}

void FrameRenderer::RenderCamera(Camera& camera, RowProgress* drawn) {
    if (!camera.targetTexture() &&
        (_screen.width() != Screen::width() || _screen.height() != Screen::height())) {
        _screen.Resize(Screen::width(), Screen::height());
    }
    if (!camera.targetTexture()) _lastValid = false;
    DrawCamera(camera, RootCanvases(_engine), EnabledRenderers(_engine), drawn);
}

bool FrameRenderer::DrawCameras(bool screen) {
    std::vector<Camera*> cameras;
    for (Camera* c : _engine.FindObjectsOfType<Camera>())
        if (c->enabled()) cameras.push_back(c);
    if (cameras.empty()) return false;
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const std::vector<Canvas*> canvases = RootCanvases(_engine);
    const std::vector<Renderer*> renderers = EnabledRenderers(_engine);
    bool drewScreen = false;
    for (Camera* camera : cameras) {
        const bool toScreen = !camera->targetTexture();
        if (toScreen && !screen) continue;
        DrawCamera(*camera, canvases, renderers, nullptr);
        if (toScreen) drewScreen = true;
    }
    return drewScreen;
}

void FrameRenderer::DrawOverlays(bool screenCleared) {
    if (!screenCleared) _screen.Clear(Color::black());
    std::vector<Canvas*> overlays;
    for (Canvas* c : RootCanvases(_engine))
        if (c->layerRoot().renderMode == RenderMode::ScreenSpaceOverlay) overlays.push_back(c);
    DrawCanvases(overlays, _screen,
                 Rect{0, 0, static_cast<float>(_screen.width()), static_cast<float>(_screen.height())});
}

bool FrameRenderer::DrawOverlaysChanged() {
    std::vector<Canvas*> overlays;
    for (Canvas* c : RootCanvases(_engine))
        if (c->layerRoot().renderMode == RenderMode::ScreenSpaceOverlay) overlays.push_back(c);
    const Rect area{0, 0, static_cast<float>(_screen.width()), static_cast<float>(_screen.height())};
    std::vector<std::unique_ptr<CanvasDraw>> draws;
    std::vector<DrawnItem> items;
    for (Canvas* canvas : overlays) {
        draws.push_back(std::make_unique<CanvasDraw>(_screen, area));
        draws.back()->Collect(*canvas);
        draws.back()->Record(items);
    }
    // The pixels that may differ from the last frame: where a changed item was or is now. The same list
    // of items, each drawing the same, draws the same screen.
    const PixelRect whole{0, 0, _screen.width(), _screen.height()};
    PixelRect damage;
    const auto add = [&damage](const PixelRect& r) {
        if (r.empty()) return;
        damage = damage.empty() ? r
                                : PixelRect{std::min(damage.x0, r.x0), std::min(damage.y0, r.y0), std::max(damage.x1, r.x1),
                                            std::max(damage.y1, r.y1)};
    };
    if (!_lastValid || items.size() != _lastItems.size()) {
        damage = whole;
    } else {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].signature != _lastItems[i].signature || items[i].bounds.x0 != _lastItems[i].bounds.x0 ||
                items[i].bounds.y0 != _lastItems[i].bounds.y0 || items[i].bounds.x1 != _lastItems[i].bounds.x1 ||
                items[i].bounds.y1 != _lastItems[i].bounds.y1) {
                add(items[i].bounds);
                add(_lastItems[i].bounds);
            }
    }
    _lastItems = std::move(items);
    _lastValid = true;
    damage = damage.Intersect(whole);
    if (damage.empty()) return false;
    // Whole rows: a span's colours and texture coordinates step from where it starts, so a span cut at
    // another column could round differently; rows are drawn each on its own.
    damage.x0 = 0;
    damage.x1 = whole.x1;
    ClearArea(_screen, {static_cast<float>(damage.x0), static_cast<float>(_screen.height() - damage.y1),
                        static_cast<float>(damage.x1 - damage.x0), static_cast<float>(damage.y1 - damage.y0)},
              Color::black());
    for (const auto& draw : draws) draw->Draw(damage);
    _lastDamage = {static_cast<float>(damage.x0), static_cast<float>(damage.y0), static_cast<float>(damage.x1 - damage.x0),
                   static_cast<float>(damage.y1 - damage.y0)};
    return true;
}

const RenderTexture& FrameRenderer::DrawScreen() {
    if (_screen.width() != Screen::width() || _screen.height() != Screen::height()) {
        _screen.Resize(Screen::width(), Screen::height());
        _lastValid = false;
    }
    for (Canvas* c : Canvas::Layers(_engine)) c->SetScreenPlacement(std::nullopt);
    _lastDamage = {0, 0, static_cast<float>(_screen.width()), static_cast<float>(_screen.height())};
    const bool cameras = DrawCameras(true);
    if (cameras || !damageTracking) {
        _lastValid = false;
        DrawOverlays(cameras);
    } else if (!DrawOverlaysChanged()) {
        _lastDamage = {};
    }
    // What the GUI draws over the canvases is not kept apart from them: the next frame draws anew.
    if (GUI::Draw(_engine, _screen)) _lastValid = false;
    return _screen;
}

void FrameRenderer::RenderPhase() {
    try {
        if (screenWanted()) DrawScreen();
        else DrawCameras(false);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("rendering: ") + e.what());
    }
}

}  // namespace engine
