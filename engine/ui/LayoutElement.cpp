#include "engine/ui/LayoutElement.h"

#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool layoutElementRegistered = ComponentRegistry::Register<LayoutElement>(&LayoutElement::ReadFields, &LayoutElement::CopyFields);
}  // namespace

void LayoutElement::Changed() {
    if (!isActiveAndEnabled()) return;
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    LayoutRebuilder* rebuilder = LayoutRebuilder::Of(*this);
    if (rect && rebuilder) rebuilder->OnLayoutInputChanged(*rect);
}

void LayoutElement::Set(float& field, float value) {
    if (std::isnan(value)) value = -1;
    if (field == value) return;
    field = value;
    Changed();
}

void LayoutElement::SetIgnoreLayout(bool value) {
    if (_ignoreLayout == value) return;
    _ignoreLayout = value;
    // The parent's group takes the object in or out: its children changed.
    if (auto* parent = dynamic_cast<RectTransform*>(transform().parent()); parent && isActiveAndEnabled())
        if (LayoutRebuilder* rebuilder = LayoutRebuilder::Of(*this)) rebuilder->OnGroupChanged(*parent);
    Changed();
}

void LayoutElement::SetMinWidth(float value) { Set(_minWidth, value); }
void LayoutElement::SetMinHeight(float value) { Set(_minHeight, value); }
void LayoutElement::SetPreferredWidth(float value) { Set(_preferredWidth, value); }
void LayoutElement::SetPreferredHeight(float value) { Set(_preferredHeight, value); }
void LayoutElement::SetFlexibleWidth(float value) { Set(_flexibleWidth, value); }
void LayoutElement::SetFlexibleHeight(float value) { Set(_flexibleHeight, value); }

void LayoutElement::SetLayoutPriority(int value) {
    if (_layoutPriority == value) return;
    _layoutPriority = value;
    Changed();
}

void LayoutElement::OnEnable() {
    if (LayoutRebuilder* rebuilder = LayoutRebuilder::Of(*this)) rebuilder->Register(*this);
}

void LayoutElement::OnDisable() {
    if (LayoutRebuilder* rebuilder = LayoutRebuilder::Of(*this)) rebuilder->Unregister(*this);
}

void LayoutElement::ReadFields(LayoutElement& element, FieldReader& fields) {
    fields.Read("ignoreLayout", element._ignoreLayout);
    const struct {
        const char* name;
        float LayoutElement::*field;
    } sizes[] = {{"minWidth", &LayoutElement::_minWidth},
                 {"minHeight", &LayoutElement::_minHeight},
                 {"preferredWidth", &LayoutElement::_preferredWidth},
                 {"preferredHeight", &LayoutElement::_preferredHeight},
                 {"flexibleWidth", &LayoutElement::_flexibleWidth},
                 {"flexibleHeight", &LayoutElement::_flexibleHeight}};
    for (const auto& size : sizes) {
        float value = element.*size.field;
        if (!fields.Read(size.name, value)) continue;
        // A negative size means "not set", whatever its value.
        element.*size.field = value < 0 ? -1 : value;
    }
    fields.Read("layoutPriority", element._layoutPriority);
}

void LayoutElement::CopyFields(const LayoutElement& from, LayoutElement& to, const CloneMap&) {
    to._ignoreLayout = from._ignoreLayout;
    to._minWidth = from._minWidth;
    to._minHeight = from._minHeight;
    to._preferredWidth = from._preferredWidth;
    to._preferredHeight = from._preferredHeight;
    to._flexibleWidth = from._flexibleWidth;
    to._flexibleHeight = from._flexibleHeight;
    to._layoutPriority = from._layoutPriority;
}

}  // namespace engine
