#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/core/Engine.h"
#include "engine/ui/Mask.h"
#include "engine/image/Material.h"
#include "engine/ui/RectMask2D.h"
#include "engine/core/RectTransform.h"

namespace engine {

namespace {

template <class T>
T* Enabled(const GameObject& go) {
    for (T* c : go.GetComponents<T>())
        if (c->enabled()) return c;
    return nullptr;
}

struct Hit {
    Graphic* graphic;
    int queue;
};

void Visit(Transform& node, Vector2 point, std::vector<Hit>& hits, const Transform& layer) {
    GameObject& go = node.gameObject();
    if (!go.activeSelf() || go.IsDestroyPending()) return;
    if (&node != &layer)
        if (const Canvas* nested = Enabled<Canvas>(go); nested && nested->overrideSorting) return;  // a layer of its own
    const auto* rect = dynamic_cast<const RectTransform*>(&node);
    const bool inside = rect && rect->ContainsScreenPoint(point);
    if (Enabled<RectMask2D>(go) && !inside) return;
    Graphic* graphic = Enabled<Graphic>(go);
    if (Enabled<Mask>(go) && (!graphic || !inside)) return;
    if (graphic && inside && graphic->raycastTarget && CanvasGroup::BlocksRaycasts(node)) {
        const Material* material = graphic->material();
        hits.push_back({graphic, material ? material->renderQueue() : Material::kDefaultRenderQueue});
    }
    for (Transform* child : node.children()) Visit(*child, point, hits, layer);
}

}  // namespace

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Engine& engine, Vector2 screenPoint) {
    std::vector<Canvas*> canvases = Canvas::Layers(engine);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->layerRoot().renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->layerRoot().renderMode == RenderMode::ScreenSpaceOverlay;
        return aOverlay != bOverlay && bOverlay;
    });
    std::vector<RaycastResult> results;
    int depth = 0;
    for (Canvas* canvas : canvases) {
        // A camera canvas is hit where its camera drew it on the screen.
        Vector2 point = screenPoint;
        if (const auto& placement = canvas->layerRoot().screenPlacement()) {
            if (!placement->area.Contains(screenPoint)) continue;
            const auto back = placement->canvasToScreen.Inverse();
            if (!back) continue;
            point = back->Apply(screenPoint);
        }
        std::vector<Hit> hits;
        Visit(canvas->transform(), point, hits, canvas->transform());
        std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.queue < b.queue; });
        for (const Hit& hit : hits) {
            RaycastResult r;
            r.gameObject = Handle<GameObject>(&hit.graphic->gameObject());
            r.graphic = Handle<Graphic>(hit.graphic);
            r.canvas = Handle<Canvas>(canvas);
            r.screenPosition = screenPoint;
            r.depth = depth++;
            results.push_back(std::move(r));
        }
    }
    std::reverse(results.begin(), results.end());
    return results;
}

}  // namespace engine
