#include "engine/ui/TweenShortcuts.h"
#include "engine/tween/TweenManager.h"

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// A tween of `component`, targeted at it. The getter and setter may hold the plain pointer: a tween
// checks that its target is alive before it reads or writes.
template <class T, class C, class Get, class Set>
std::shared_ptr<Tween> Targeted(C& component, Get get, Set set, T end, double duration) {
    C* c = &component;
    auto tween = TweenManager::Of(component.engine()).template To<T>([c, get] { return get(*c); },
                                                            [c, set](T value) { set(*c, value); }, end, duration);
    tween->SetTarget(component);
    return tween;
}

}  // namespace

std::shared_ptr<Tween> TweenShortcuts::Move(Transform& transform, Vector3 end, double duration) {
    return Targeted<Vector3>(
        transform, [](Transform& t) { return t.position(); }, [](Transform& t, Vector3 v) { t.SetPosition(v); }, end,
        duration);
}

std::shared_ptr<Tween> TweenShortcuts::LocalMove(Transform& transform, Vector3 end, double duration) {
    return Targeted<Vector3>(
        transform, [](Transform& t) { return t.localPosition; }, [](Transform& t, Vector3 v) { t.localPosition = v; },
        end, duration);
}

std::shared_ptr<Tween> TweenShortcuts::Scale(Transform& transform, Vector3 end, double duration) {
    return Targeted<Vector3>(
        transform, [](Transform& t) { return t.localScale; }, [](Transform& t, Vector3 v) { t.localScale = v; }, end,
        duration);
}

std::shared_ptr<Tween> TweenShortcuts::Scale(Transform& transform, float end, double duration) {
    return Scale(transform, Vector3{end, end, end}, duration);
}

std::shared_ptr<Tween> TweenShortcuts::Rotate(Transform& transform, Vector3 end, double duration) {
    return Targeted<Vector3>(
        transform, [](Transform& t) { return t.localEulerAngles; },
        [](Transform& t, Vector3 v) { t.localEulerAngles = v; }, end, duration);
}

std::shared_ptr<Tween> TweenShortcuts::AnchorPos(RectTransform& rect, Vector2 end, double duration) {
    return Targeted<Vector2>(
        rect, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, end, duration);
}

std::shared_ptr<Tween> TweenShortcuts::SizeDelta(RectTransform& rect, Vector2 end, double duration) {
    return Targeted<Vector2>(
        rect, [](RectTransform& r) { return r.sizeDelta(); }, [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); },
        end, duration);
}

std::shared_ptr<Tween> TweenShortcuts::Color(Graphic& graphic, engine::Color end, double duration) {
    return Targeted<engine::Color>(
        graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, engine::Color v) { g.color = v; }, end, duration);
}

std::shared_ptr<Tween> TweenShortcuts::Fade(Graphic& graphic, float end, double duration) {
    return Targeted<float>(
        graphic, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; }, end, duration);
}

}  // namespace engine
