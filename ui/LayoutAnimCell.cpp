#include "ui/LayoutAnimCell.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace {
const bool registered =
    engine::ComponentRegistry::Register<LayoutAnimCell>(&LayoutAnimCell::ReadFields, &LayoutAnimCell::CopyFields);
}  // namespace

void LayoutAnimCell::Awake() { Ready(); }

bool LayoutAnimCell::Ready() {
    if (!_fadeController) _fadeController = gameObject().GetComponent<engine::CanvasGroup>();
    if (!_sizeController) {
        if (engine::LayoutElement* element = gameObject().GetComponent<engine::LayoutElement>()) {
            _sizeController = element;
            _originWidth = element->preferredWidth();
            _originHeight = element->preferredHeight();
            _shownSize = {_originWidth, _originHeight};
            _hiddenSize = {_originWidth, 0};
        }
    }
    if (_fadeController && _sizeController) return true;
    if (!_errorLogged) {
        _errorLogged = true;
        engine::Debug::LogError("LayoutAnimCell '" + gameObject().name() + "' needs a " +
                                (_sizeController ? "CanvasGroup" : "LayoutElement") +
                                " on its own object; it shows and hides nothing.");
    }
    return false;
}

void LayoutAnimCell::StopTweens() {
    auto& tweens = engine::TweenManager::Of(engine());
    if (engine::CanvasGroup* group = _fadeController.TryGet()) tweens.Kill(*group);
    if (engine::LayoutElement* element = _sizeController.TryGet()) tweens.Kill(*element);
}

void LayoutAnimCell::SetHidden() {
    if (!Ready()) return;
    StopTweens();
    _fadeController->interactable = false;
    _fadeController->SetAlpha(0);
    _sizeController->SetPreferredWidth(_originWidth);
    _sizeController->SetPreferredHeight(_hiddenSize.y);
    _isHidden = true;
}

void LayoutAnimCell::SetShown() {
    if (!Ready()) return;
    StopTweens();
    _fadeController->interactable = true;
    _fadeController->SetAlpha(1);
    _sizeController->SetPreferredWidth(_originWidth);
    _sizeController->SetPreferredHeight(_originHeight);
    _isHidden = false;
}

void LayoutAnimCell::Hide() {
    if (!Ready()) return;
    StopTweens();
    _fadeController->interactable = false;
    TweenAlpha(0, 0);
    TweenSize(_hiddenSize, _sizeDelay, true);
}

void LayoutAnimCell::Show() {
    if (!Ready()) return;
    _isHidden = false;
    StopTweens();
    TweenSize(_shownSize, 0, false);
    _fadeController->interactable = true;
    TweenAlpha(1, _fadeDelay);
}

void LayoutAnimCell::TweenSize(engine::Vector2 to, double delay, bool hiding) {
    engine::LayoutElement& element = *_sizeController;
    auto tween = engine::TweenManager::Of(engine()).To<engine::Vector2>(
        [&element] { return engine::Vector2{element.preferredWidth(), element.preferredHeight()}; },
        [&element](engine::Vector2 size) {
            element.SetPreferredWidth(size.x);
            element.SetPreferredHeight(size.y);
        },
        to, _sizeTime);
    tween->SetTarget(element).SetEase(_sizeEase).SetDelay(delay);
    if (hiding)
        tween->OnComplete([self = engine::Handle<LayoutAnimCell>(this)] {
            if (LayoutAnimCell* cell = self.TryGet()) cell->_isHidden = true;
        });
}

void LayoutAnimCell::TweenAlpha(float to, double delay) {
    engine::CanvasGroup& group = *_fadeController;
    engine::TweenManager::Of(engine())
        .To<float>([&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, to, _fadeTime)
        ->SetTarget(group)
        .SetDelay(delay);
}

void LayoutAnimCell::ReadFields(LayoutAnimCell& cell, engine::FieldReader& fields) {
    for (auto [name, field] : {std::pair{"_fadeTime", &cell._fadeTime}, std::pair{"_sizeTime", &cell._sizeTime},
                               std::pair{"_sizeDelay", &cell._sizeDelay}, std::pair{"_fadeDelay", &cell._fadeDelay}})
        if (fields.Read(name, *field) && !(*field >= 0 && std::isfinite(*field)))
            fields.Fail(name, "a time in seconds is 0 or more, not " + std::to_string(*field));
    fields.ReadEnum("_sizeEase", cell._sizeEase);
}

// The clone finds its own group and layout element when it wakes.
void LayoutAnimCell::CopyFields(const LayoutAnimCell& from, LayoutAnimCell& to, const engine::CloneMap&) {
    to._fadeTime = from._fadeTime;
    to._sizeTime = from._sizeTime;
    to._sizeDelay = from._sizeDelay;
    to._fadeDelay = from._fadeDelay;
    to._sizeEase = from._sizeEase;
    to._isHidden = from._isHidden;
}
