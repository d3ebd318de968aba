#include "engine/ui/LayoutGroup.h"

#include <nlohmann/json.hpp>

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/core/RectTransform.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform& LayoutGroup::rectTransform() const {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) throw std::logic_error("a " + TypeName() + " needs a RectTransform on '" + gameObject().name() + "'");
    return *rect;
}

LayoutRebuilder* LayoutGroup::rebuilder() const { return LayoutRebuilder::Of(*this); }

void LayoutGroup::SetPadding(RectOffset value) { SetProperty(_padding, value); }
void LayoutGroup::SetChildAlignment(TextAnchor value) { SetProperty(_childAlignment, value); }

void LayoutGroup::SetDirty() {
    if (!isActiveAndEnabled()) return;
    if (auto* rect = dynamic_cast<RectTransform*>(&transform()); rect && rebuilder()) rebuilder()->OnGroupChanged(*rect);
}

void LayoutGroup::OnEnable() {
    if (!dynamic_cast<RectTransform*>(&transform())) return;  // nothing to lay out in
    _seenChildren.clear();
    if (LayoutRebuilder* r = rebuilder()) r->Register(*this);
}

void LayoutGroup::OnDisable() {
    if (LayoutRebuilder* r = rebuilder()) r->Unregister(*this);
}

bool LayoutGroup::ChildrenChanged() {
    const auto& all = transform().children();
    bool changed = all.size() != _seenChildren.size();
    if (!changed)
        for (std::size_t i = 0; i < all.size() && !changed; ++i)
            changed = !(_seenChildren[i] == SeenChild{all[i], all[i]->gameObject().activeSelf()});
    if (!changed) return false;
    _seenChildren.clear();
    for (const Transform* child : all) _seenChildren.push_back({child, child->gameObject().activeSelf()});
    return true;
}

void LayoutGroup::CollectChildren() {
    _rectChildren.clear();
    const LayoutRebuilder* r = rebuilder();
    for (Transform* child : transform().children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (!rect || !child->gameObject().activeInHierarchy() || child->gameObject().IsDestroyPending()) continue;
        if (const LayoutElement* element = r ? r->ElementOf(*rect) : nullptr; element && element->ignoreLayout())
            continue;
        _rectChildren.emplace_back(rect);
    }
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> list;
    for (const auto& child : _rectChildren)
        if (RectTransform* rect = child.TryGet()) list.push_back(rect);
    return list;
}

void LayoutGroup::PlaceAgain(const std::vector<RectTransform*>&, int axis) {
    if (axis == 0) SetLayoutHorizontal();
    else SetLayoutVertical();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    At(_totalMin, axis) = totalMin;
    At(_totalPreferred, axis) = totalPreferred;
    At(_totalFlexible, axis) = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int anchor = static_cast<int>(_childAlignment);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    const float availableSpace = At(rectTransform().rect().size(), axis);
    const float surplusSpace = availableSpace - requiredSpace;
    return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplusSpace * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor) {
    Vector2 anchoredPosition = child.anchoredPosition();
    Vector2 sizeDelta = child.sizeDelta();
    const float pivot = At(child.pivot(), axis);
    At(sizeDelta, axis) = size;
    At(anchoredPosition, axis) = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor;
    child.SetDriven({0, 1}, {0, 1}, anchoredPosition, sizeDelta);
    if (LayoutRebuilder* r = rebuilder()) r->CountPlaced();
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor) {
    SetChildAlongAxis(child, axis, pos, At(child.sizeDelta(), axis), scaleFactor);
}

void LayoutGroup::ReadBaseFields(LayoutGroup& group, FieldReader& fields) {
    if (const nlohmann::json* padding = fields.Raw("padding")) {
        if (!padding->is_object()) fields.Fail("padding", "expected {\"left\": n, \"right\": n, \"top\": n, \"bottom\": n}");
        FieldReader inner(*padding, fields.PointerTo("padding"), {});
        inner.Read("left", group._padding.left);
        inner.Read("right", group._padding.right);
        inner.Read("top", group._padding.top);
        inner.Read("bottom", group._padding.bottom);
        inner.CheckAllRead();
    }
    fields.ReadEnum("childAlignment", group._childAlignment);
}

void LayoutGroup::CopyBaseFields(const LayoutGroup& from, LayoutGroup& to) {
    to._padding = from._padding;
    to._childAlignment = from._childAlignment;
}

}  // namespace engine
