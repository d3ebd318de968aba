#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool contentSizeFitterRegistered = ComponentRegistry::Register<ContentSizeFitter>(&ContentSizeFitter::ReadFields, &ContentSizeFitter::CopyFields);
}  // namespace

void ContentSizeFitter::SetHorizontalFit(FitMode value) {
    if (_horizontalFit == value) return;
    _horizontalFit = value;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode value) {
    if (_verticalFit == value) return;
    _verticalFit = value;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    if (!isActiveAndEnabled()) return;
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    LayoutRebuilder* rebuilder = LayoutRebuilder::Of(*this);
    if (rect && rebuilder) rebuilder->OnFitterChanged(*rect);
}

void ContentSizeFitter::OnEnable() {
    if (!dynamic_cast<RectTransform*>(&transform())) return;
    if (LayoutRebuilder* rebuilder = LayoutRebuilder::Of(*this)) rebuilder->Register(*this);
}

void ContentSizeFitter::OnDisable() {
    if (LayoutRebuilder* rebuilder = LayoutRebuilder::Of(*this)) rebuilder->Unregister(*this);
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    const FitMode fit = axis == 0 ? _horizontalFit : _verticalFit;
    if (fit == FitMode::Unconstrained) return;
    auto& rect = static_cast<RectTransform&>(transform());
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    const auto* parent = dynamic_cast<const RectTransform*>(rect.parent());
    const Vector2 parentSize = parent ? parent->rect().size() : Vector2::zero();
    Vector2 delta = rect.sizeDelta();
    if (axis == 0) delta.x = size - parentSize.x * (rect.anchorMax().x - rect.anchorMin().x);
    else delta.y = size - parentSize.y * (rect.anchorMax().y - rect.anchorMin().y);
    rect.SetDrivenSize(delta);
}

void ContentSizeFitter::ReadFields(ContentSizeFitter& fitter, FieldReader& fields) {
    fields.ReadEnum("horizontalFit", fitter._horizontalFit);
    fields.ReadEnum("verticalFit", fitter._verticalFit);
}

void ContentSizeFitter::CopyFields(const ContentSizeFitter& from, ContentSizeFitter& to, const CloneMap&) {
    to._horizontalFit = from._horizontalFit;
    to._verticalFit = from._verticalFit;
}

}  // namespace engine
