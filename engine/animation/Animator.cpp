#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationFormatError.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/image/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<Animator>(&Animator::ReadFields, &Animator::CopyFields);

// Sets `field` to `value` unless it holds it already; true when it changed.
bool Assign(float& field, float value) {
    if (field == value) return false;
    field = value;
    return true;
}

float& Channel(Color& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

void Apply(const PropertyName& p, Component& target, float v) {
    switch (p.property) {
        case AnimatedProperty::AnchoredPositionX:
        case AnimatedProperty::AnchoredPositionY: {
            const int axis = p.property == AnimatedProperty::AnchoredPositionX ? 0 : 1;
            if (auto* rect = dynamic_cast<RectTransform*>(&target)) {
                Vector2 a = rect->anchoredPosition();
                (axis == 0 ? a.x : a.y) = v;
                rect->SetAnchoredPosition(a);
            } else {
                auto& t = static_cast<Transform&>(target);
                Assign(axis == 0 ? t.localPosition.x : t.localPosition.y, v);
            }
            return;
        }
        case AnimatedProperty::SizeDeltaX:
        case AnimatedProperty::SizeDeltaY: {
            auto& rect = static_cast<RectTransform&>(target);
            Vector2 s = rect.sizeDelta();
            (p.property == AnimatedProperty::SizeDeltaX ? s.x : s.y) = v;
            rect.SetSizeDelta(s);
            return;
        }
        case AnimatedProperty::LocalScaleX: Assign(static_cast<Transform&>(target).localScale.x, v); return;
        case AnimatedProperty::LocalScaleY: Assign(static_cast<Transform&>(target).localScale.y, v); return;
        case AnimatedProperty::LocalScaleZ: Assign(static_cast<Transform&>(target).localScale.z, v); return;
        case AnimatedProperty::LocalRotationZ: Assign(static_cast<Transform&>(target).localEulerAngles.z, v); return;
        case AnimatedProperty::ColorR:
        case AnimatedProperty::ColorG:
        case AnimatedProperty::ColorB:
        case AnimatedProperty::ColorA:
            Assign(Channel(static_cast<Graphic&>(target).color, static_cast<int>(p.property) - static_cast<int>(AnimatedProperty::ColorR)), v);
            return;
        case AnimatedProperty::CanvasGroupAlpha: {
            auto& group = static_cast<CanvasGroup&>(target);
            if (group.alpha() != v) group.SetAlpha(v);
            return;
        }
        case AnimatedProperty::FillAmount: {
            auto& image = static_cast<Image&>(target);
            if (image.fillAmount() != std::clamp(v, 0.0f, 1.0f)) image.SetFillAmount(v);
            return;
        }
        case AnimatedProperty::Active: {
            GameObject& go = target.gameObject();
            const bool on = v >= 0.5f;
            if (go.activeSelf() != on) go.SetActive(on);
            return;
        }
        case AnimatedProperty::MaterialFloat:
        case AnimatedProperty::MaterialColorR:
        case AnimatedProperty::MaterialColorG:
        case AnimatedProperty::MaterialColorB:
        case AnimatedProperty::MaterialColorA: {
            // The graphic's material, which every graphic using it shares.
            Material* material = static_cast<Graphic&>(target).material();
            if (!material) return;
            if (p.property == AnimatedProperty::MaterialFloat) {
                if (material->GetFloat(p.materialProperty) != v || !material->HasProperty(p.materialProperty))
                    material->SetFloat(p.materialProperty, v);
                return;
            }
            Color c = material->GetColor(p.materialProperty);
            const int i = static_cast<int>(p.property) - static_cast<int>(AnimatedProperty::MaterialColorR);
            if (Channel(c, i) == v && material->HasProperty(p.materialProperty)) return;
            Channel(c, i) = v;
            material->SetColor(p.materialProperty, c);
            return;
        }
    }
}

// The component of `go` that `property` is set on, or nullptr when it has none.
Component* ComponentFor(AnimatedProperty property, GameObject& go) {
    switch (property) {
        case AnimatedProperty::SizeDeltaX:
        case AnimatedProperty::SizeDeltaY: return dynamic_cast<RectTransform*>(&go.transform());
        case AnimatedProperty::ColorR:
        case AnimatedProperty::ColorG:
        case AnimatedProperty::ColorB:
        case AnimatedProperty::ColorA:
        case AnimatedProperty::MaterialFloat:
        case AnimatedProperty::MaterialColorR:
        case AnimatedProperty::MaterialColorG:
        case AnimatedProperty::MaterialColorB:
        case AnimatedProperty::MaterialColorA: return go.GetComponent<Graphic>();
        case AnimatedProperty::CanvasGroupAlpha: return go.GetComponent<CanvasGroup>();
        case AnimatedProperty::FillAmount: return go.GetComponent<Image>();
        default: return &go.transform();
    }
}

const char* ComponentNameFor(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::SizeDeltaX:
        case AnimatedProperty::SizeDeltaY: return "RectTransform";
        case AnimatedProperty::CanvasGroupAlpha: return "CanvasGroup";
        case AnimatedProperty::FillAmount: return "Image";
        default: return "Graphic";
    }
}

}  // namespace

Animator::~Animator() {
    if (_system) _system->Remove(*this);
}

void Animator::ReadFields(Animator& animator, FieldReader& fields) {
    (void)registered;
    if (const nlohmann::json* controller = fields.Raw("controller")) {
        if (controller->is_string()) {
            animator.SetControllerName(controller->get<std::string>());
        } else if (controller->is_object()) {
            try {
                std::shared_ptr<AnimatorController> owned =
                    AnimatorController::FromJson(*controller, "controller", fields.PointerTo("controller"));
                animator.Bind(owned.get());
                animator._inline = std::move(owned);
            } catch (const AnimationFormatError& e) {
                fields.Fail("controller", (e.location().empty() ? "" : "at " + e.location() + ": ") + e.reason());
            }
        } else if (!controller->is_null()) {
            fields.Fail("controller", "a controller is written inline (an object) or named (a string)");
        }
    }
    fields.Read("speed", animator, &Animator::SetSpeed);
}

void Animator::CopyFields(const Animator& from, Animator& to, const CloneMap&) {
    // Controllers are shared assets (an inline one too, read-only as every controller is).
    to._inline = from._inline;
    to._controllerName = from._controllerName;
    to.Bind(from._controller.TryGet());
    to._speed = from._speed;
    if (to._controller) {
        to._state = from._state;
        to._time = from._time;
        to._parameters = from._parameters;
    }
}

AnimatorController* Animator::runtimeAnimatorController() const { return _controller.TryGet(); }

void Animator::SetController(AnimatorController* controller) {
    _controllerName.clear();
    if (!_inline || _inline.get() != controller) _inline.reset();
    Bind(controller);
}

void Animator::SetControllerName(std::string name) {
    _controllerName = std::move(name);
    _nameWarned = false;
    _inline.reset();
    Bind(nullptr);
}

void Animator::Bind(AnimatorController* controller) {
    _controller = Handle<AnimatorController>(controller);
    _targets.clear();
    _parameters.clear();
    _state = AnimatorState::kNone;
    _time = 0;
    _justPlayed = true;
    if (!controller) return;
    _targets.resize(controller->clips().size());
    for (std::size_t i = 0; i < controller->clips().size(); ++i) _targets[i].resize(controller->clips()[i].curves.size());
    for (auto& p : controller->parameters()) _parameters.push_back(p.defaultValue);
    _state = controller->defaultState();
}

bool Animator::Resolve() {
    if (_controller) return true;
    if (_controllerName.empty()) return false;
    if (Engine* engine = Engine::TryCurrent()) {
        const std::string wanted = ToLowerAscii(_controllerName);
        for (AnimatorController* c : engine->FindAssetsOfType<AnimatorController>())
            if (ToLowerAscii(c->name()) == wanted) {
                Bind(c);
                return true;
            }
    }
    if (!_nameWarned) {
        _nameWarned = true;
        Debug::LogWarning(Describe() + ": no controller named '" + _controllerName + "' is loaded");
    }
    return false;
}

void Animator::SetSpeed(float speed) {
    if (std::isnan(speed)) throw std::invalid_argument("an animator's speed must be a number");
    _speed = speed;
}

const AnimatorState* Animator::CurrentState() const {
    const AnimatorController* c = _controller.TryGet();
    if (!c || _state < 0 || static_cast<std::size_t>(_state) >= c->states().size()) return nullptr;
    return &c->states()[static_cast<std::size_t>(_state)];
}

const AnimationClip* Animator::CurrentClip() const {
    const AnimatorState* s = CurrentState();
    if (!s || s->clip < 0) return nullptr;
    return &_controller->clips()[static_cast<std::size_t>(s->clip)];
}

std::optional<int> Animator::StateToPlay(std::string_view state) {
    if (!Resolve()) {
        Debug::LogWarning(Describe() + ": no controller to play '" + std::string(state) + "' in");
        return std::nullopt;
    }
    const auto index = _controller->FindState(state);
    if (!index) Debug::LogWarning(Describe() + ": no state named '" + std::string(state) + "'");
    return index;
}

void Animator::Play(std::string_view state) {
    const auto index = StateToPlay(state);
    if (!index || *index == _state) return;
    _state = *index;
    _time = 0;
    _justPlayed = true;
}

void Animator::Play(std::string_view state, double normalizedTime) {
    if (std::isnan(normalizedTime)) throw std::invalid_argument("Animator.Play: the normalised time must be a number");
    const auto index = StateToPlay(state);
    if (!index) return;
    _state = *index;
    _time = normalizedTime;
    _justPlayed = true;
}

bool Animator::HasState(std::string_view state) const {
    const AnimatorController* c = _controller.TryGet();
    return c && c->FindState(state).has_value();
}

bool Animator::IsInState(std::string_view state) const {
    const AnimatorState* s = CurrentState();
    return s && s->name == state;
}

std::string Animator::currentStateName() const {
    const AnimatorState* s = CurrentState();
    return s ? s->name : std::string();
}

void Animator::SetFloat(std::string_view parameter, float value) {
    if (std::isnan(value)) throw std::invalid_argument("Animator.SetFloat: the value must be a number");
    const AnimatorController* c = _controller.TryGet();
    const auto index = c ? c->FindParameter(parameter) : std::nullopt;
    if (!index) {
        Debug::LogWarning(Describe() + ": no parameter named '" + std::string(parameter) + "'");
        return;
    }
    _parameters[static_cast<std::size_t>(*index)] = value;
}

float Animator::GetFloat(std::string_view parameter) const {
    const AnimatorController* c = _controller.TryGet();
    const auto index = c ? c->FindParameter(parameter) : std::nullopt;
    if (!index) {
        Debug::LogWarning(Describe() + ": no parameter named '" + std::string(parameter) + "'");
        return 0;
    }
    return _parameters[static_cast<std::size_t>(*index)];
}

void Animator::Step(double deltaTime) {
    _applied = 0;
    if (!_controller && !Resolve()) return;
    const AnimatorState* state = CurrentState();
    if (!state) return;
    const AnimationClip* clip = CurrentClip();
    if (!_justPlayed && _speed != 0) {
        double rate = static_cast<double>(_speed) * state->speed;
        if (state->speedParameter >= 0) rate *= _parameters[static_cast<std::size_t>(state->speedParameter)];
        const double length = clip ? clip->length : 1.0;
        const double moved = deltaTime * rate / length;
        if (moved != 0) {
            _time += moved;
            if (!clip || !clip->loop) _time = std::clamp(_time, 0.0, 1.0);
        }
    }
    _justPlayed = false;
    ApplyPose();
}

Component* Animator::TargetOf(std::size_t curve, const ClipCurve& c) {
    Target& target = _targets[static_cast<std::size_t>(CurrentState()->clip)][curve];
    if (Component* alive = target.component.TryGet(); alive && target.object) return alive;
    GameObject* go = nullptr;
    if (c.path.empty()) go = &gameObject();
    else if (Transform* t = transform().Find(c.path)) go = &t->gameObject();
    Component* component = go ? ComponentFor(c.property.property, *go) : nullptr;
    if (!component) {
        if (!target.warned) {
            target.warned = true;
            Debug::LogWarning(Describe() + ": " +
                              (go ? "'" + c.path + "' has no " + ComponentNameFor(c.property.property)
                                  : "no object '" + c.path + "'") +
                              " for " + AnimatedPropertyName(c.property));
        }
        return nullptr;
    }
    target.object = Handle<GameObject>(go);
    target.component = Handle<Component>(component);
    return component;
}

void Animator::ApplyPose() {
    const AnimationClip* clip = CurrentClip();
    if (!clip) return;
    double t = _time;
    if (clip->loop) t -= std::floor(t);
    else t = std::clamp(t, 0.0, 1.0);
    const float at = static_cast<float>(t * clip->length);
    for (std::size_t i = 0; i < clip->curves.size(); ++i) {
        const ClipCurve& c = clip->curves[i];
        Component* target = TargetOf(i, c);
        if (!target) continue;
        Apply(c.property, *target, c.curve.Evaluate(at));
        ++_applied;
    }
}

void Animator::OnEnable() {
    Resolve();
    AnimatorSystem::Of(engine()).Add(*this);
}

void Animator::OnDisable() {
    if (_system) _system->Remove(*this);
}

std::string Animator::Describe() const { return "Animator on '" + gameObject().name() + "'"; }

}  // namespace engine
