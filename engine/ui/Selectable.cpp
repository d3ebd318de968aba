#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
const bool selectableRegistered = ComponentRegistry::Register<Selectable>(&Selectable::ReadFields, &Selectable::CopyFields);

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::IsInteractable(transform()); }

bool Selectable::MayAct(const PointerEventData& eventData) const {
    return eventData.button == PointerEventData::InputButton::Left && IsInteractable() && isActiveAndEnabled() &&
           !IsDestroyPending();
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = _targetGraphic.TryGet()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) { _targetGraphic = Handle<Graphic>(graphic); }

void Selectable::SetColors(const ColorBlock& colors) {
    if (!std::isfinite(colors.colorMultiplier) || colors.colorMultiplier < 1 || colors.colorMultiplier > 5)
        throw std::invalid_argument("colorMultiplier must be from 1 to 5, not " + std::to_string(colors.colorMultiplier));
    if (!std::isfinite(colors.fadeDuration) || colors.fadeDuration < 0)
        throw std::invalid_argument("fadeDuration must be 0 or more seconds, not " + std::to_string(colors.fadeDuration));
    _colors = colors;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_selected) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::StateColor(SelectionState state) const {
    Color c;
    switch (state) {
        case SelectionState::Normal: c = _colors.normalColor; break;
        case SelectionState::Highlighted: c = _colors.highlightedColor; break;
        case SelectionState::Pressed: c = _colors.pressedColor; break;
        case SelectionState::Selected: c = _colors.selectedColor; break;
        case SelectionState::Disabled: c = _colors.disabledColor; break;
    }
    const float m = _colors.colorMultiplier;
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

Sprite* Selectable::StateSprite(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted: return spriteState.highlightedSprite.TryGet();
        case SelectionState::Pressed: return spriteState.pressedSprite.TryGet();
        case SelectionState::Selected: return spriteState.selectedSprite.TryGet();
        case SelectionState::Disabled: return spriteState.disabledSprite.TryGet();
        case SelectionState::Normal: break;
    }
    return nullptr;
}

void Selectable::ApplyTint(Color tint) {
    Graphic* graphic = targetGraphic();
    if (Graphic* before = _tinted.TryGet(); before && before != graphic) before->SetStateTint(Color::white());
    _tinted = Handle<Graphic>(graphic);
    if (graphic) graphic->SetStateTint(tint);
}

void Selectable::ShowState(bool instant) {
    if (!isActiveAndEnabled() || IsDestroyPending()) return;
    const SelectionState state = currentSelectionState();
    if (_shown && state == _shownState && !instant) return;
    _shown = true;
    _shownState = state;
    switch (transition) {
        case Transition::ColorTint: {
            Graphic* graphic = targetGraphic();
            _fadeFrom = graphic ? graphic->stateTint() : Color::white();
            _fadeTo = StateColor(state);
            _fadeElapsed = 0;
            if (instant || _colors.fadeDuration <= 0) _fadeFrom = _fadeTo;
            ApplyTint(_fadeFrom);
            break;
        }
        case Transition::SpriteSwap:
            if (auto* image = dynamic_cast<Image*>(targetGraphic())) image->SetOverrideSprite(StateSprite(state));
            break;
        case Transition::None: break;
    }
}

void Selectable::Update() {
    ShowState(false);
    if (transition != Transition::ColorTint || _fadeFrom == _fadeTo) return;
    _fadeElapsed += Time::unscaledDeltaTime();
    const double duration = _colors.fadeDuration;
    const float t = duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, _fadeElapsed / duration));
    ApplyTint(Lerp(_fadeFrom, _fadeTo, t));
    if (t >= 1) _fadeFrom = _fadeTo;
}

void Selectable::OnEnable() { ShowState(true); }

void Selectable::OnDisable() {
    _pointerDown = _pointerInside = false;
    _shown = false;
    if (Graphic* graphic = _tinted.TryGet()) graphic->SetStateTint(Color::white());
    _tinted = {};
    if (transition == Transition::SpriteSwap)
        if (auto* image = dynamic_cast<Image*>(targetGraphic())) image->SetOverrideSprite(nullptr);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (!MayAct(eventData)) return;
    _pointerDown = true;
    EventSystem::current().SetSelectedGameObject(&gameObject());
    ShowState(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _pointerDown = false;
    ShowState(false);
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
    (void)eventData;
    _pointerInside = true;
    ShowState(false);
}

void Selectable::OnPointerExit(PointerEventData& eventData) {
    (void)eventData;
    _pointerInside = false;
    ShowState(false);
}

void Selectable::OnSelect(BaseEventData& eventData) {
    (void)eventData;
    _selected = true;
    ShowState(false);
}

void Selectable::OnDeselect(BaseEventData& eventData) {
    (void)eventData;
    _selected = false;
    ShowState(false);
}

namespace {

// The centre of `rect` in world space, and the middle of its edge in `direction` (a unit vector).
Vector2 Centre(const RectTransform& rect) {
    const Rect r = rect.rect();
    return rect.localToWorld().Apply({r.x + r.width / 2, r.y + r.height / 2});
}

Vector2 EdgeTowards(const RectTransform& rect, Vector2 direction) {
    const Rect r = rect.rect();
    const auto inverse = rect.localToWorld().Inverse();
    if (!inverse) return Centre(rect);
    // The direction in the object's own space, to the edge of its rectangle.
    const Affine2D& m = *inverse;
    Vector2 local{m.a * direction.x + m.b * direction.y, m.c * direction.x + m.d * direction.y};
    const float scale = std::max(std::abs(local.x) / (r.width / 2 > 0 ? r.width / 2 : 1),
                                 std::abs(local.y) / (r.height / 2 > 0 ? r.height / 2 : 1));
    if (scale > 0) local = {local.x / scale, local.y / scale};
    return rect.localToWorld().Apply({r.x + r.width / 2 + local.x, r.y + r.height / 2 + local.y});
}

}  // namespace

Selectable* Selectable::FindSelectable(Vector2 direction) const {
    const auto* own = dynamic_cast<const RectTransform*>(&transform());
    const float length = std::hypot(direction.x, direction.y);
    if (!own || length == 0) return nullptr;
    direction = {direction.x / length, direction.y / length};
    const Vector2 from = EdgeTowards(*own, direction);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* other : engine().FindObjectsOfType<Selectable>()) {
        if (other == this || !other->isActiveAndEnabled() || !other->IsInteractable() ||
            other->navigation.mode == Navigation::Mode::None)
            continue;
        const auto* rect = dynamic_cast<const RectTransform*>(&other->transform());
        if (!rect) continue;
        const Vector2 c = Centre(*rect);
        const Vector2 v{c.x - from.x, c.y - from.y};
        const float along = v.x * direction.x + v.y * direction.y;
        if (along <= 0) continue;
        const float score = along / (v.x * v.x + v.y * v.y);
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

namespace {

// The explicit target, or the automatic one when the mode allows moving along this axis.
Selectable* Navigate(const Selectable& from, const Handle<Selectable>& explicitTarget, Vector2 direction,
                     bool horizontal) {
    using Mode = Selectable::Navigation::Mode;
    switch (from.navigation.mode) {
        case Mode::None: return nullptr;
        case Mode::Explicit: return explicitTarget.TryGet();
        case Mode::Horizontal: return horizontal ? from.FindSelectable(direction) : nullptr;
        case Mode::Vertical: return horizontal ? nullptr : from.FindSelectable(direction);
        case Mode::Automatic: return from.FindSelectable(direction);
    }
    return nullptr;
}

}  // namespace

Selectable* Selectable::FindSelectableOnLeft() const { return Navigate(*this, navigation.selectOnLeft, {-1, 0}, true); }
Selectable* Selectable::FindSelectableOnRight() const { return Navigate(*this, navigation.selectOnRight, {1, 0}, true); }
Selectable* Selectable::FindSelectableOnUp() const { return Navigate(*this, navigation.selectOnUp, {0, 1}, false); }
Selectable* Selectable::FindSelectableOnDown() const { return Navigate(*this, navigation.selectOnDown, {0, -1}, false); }

void Selectable::ReadFields(Selectable& selectable, FieldReader& fields) {
    fields.ReadEnum("navigation", selectable.navigation.mode);
    fields.ReadRef("selectOnUp", selectable.navigation.selectOnUp);
    fields.ReadRef("selectOnDown", selectable.navigation.selectOnDown);
    fields.ReadRef("selectOnLeft", selectable.navigation.selectOnLeft);
    fields.ReadRef("selectOnRight", selectable.navigation.selectOnRight);
    fields.Read("interactable", selectable.interactable);
    fields.ReadEnum("transition", selectable.transition);
    fields.ReadRef("targetGraphic", selectable._targetGraphic);
    ColorBlock colors = selectable._colors;
    fields.Read("normalColor", colors.normalColor);
    fields.Read("highlightedColor", colors.highlightedColor);
    fields.Read("pressedColor", colors.pressedColor);
    fields.Read("selectedColor", colors.selectedColor);
    fields.Read("disabledColor", colors.disabledColor);
    const bool multiplier = fields.Read("colorMultiplier", colors.colorMultiplier);
    const bool fade = fields.Read("fadeDuration", colors.fadeDuration);
    try {
        selectable.SetColors(colors);
    } catch (const std::invalid_argument& e) {
        fields.Fail(multiplier && !(colors.colorMultiplier >= 1 && colors.colorMultiplier <= 5) ? "colorMultiplier"
                    : fade                                                                       ? "fadeDuration"
                                                                                                 : "colorMultiplier",
                    e.what());
    }
}

// The clone starts in the normal state: pressed, hovered and selected belong to the original's pointer.
void Selectable::CopyFields(const Selectable& from, Selectable& to, const CloneMap& map) {
    to.interactable = from.interactable;
    to.transition = from.transition;
    to.spriteState = from.spriteState;
    to.navigation.mode = from.navigation.mode;
    to.navigation.selectOnUp = map.Map(from.navigation.selectOnUp);
    to.navigation.selectOnDown = map.Map(from.navigation.selectOnDown);
    to.navigation.selectOnLeft = map.Map(from.navigation.selectOnLeft);
    to.navigation.selectOnRight = map.Map(from.navigation.selectOnRight);
    to._targetGraphic = map.Map(from._targetGraphic);
    to._colors = from._colors;
}

}  // namespace engine
