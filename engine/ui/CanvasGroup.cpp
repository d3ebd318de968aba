#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool canvasGroupRegistered = ComponentRegistry::Register<CanvasGroup>(&CanvasGroup::ReadFields, &CanvasGroup::CopyFields);
}  // namespace

namespace {

// Calls `visit` with each enabled group from `t` upwards, stopping after one that ignores its parents
// or when `visit` returns false.
template <class F>
void WalkGroups(const Transform& t, F visit) {
    for (const Transform* at = &t; at; at = at->parent()) {
        for (const CanvasGroup* group : at->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!visit(*group)) return;
            if (group->ignoreParentGroups) return;
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float value) { _alpha = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

float CanvasGroup::GetInheritedAlpha(const Transform& t) {
    float alpha = 1;
    WalkGroups(t, [&](const CanvasGroup& g) {
        alpha *= g._alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::IsInteractable(const Transform& t) {
    bool allowed = true;
    WalkGroups(t, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const Transform& t) {
    bool blocks = true;
    WalkGroups(t, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

void CanvasGroup::ReadFields(CanvasGroup& group, FieldReader& fields) {
    if (fields.Read("alpha", group._alpha) && !(group._alpha >= 0 && group._alpha <= 1))
        fields.Fail("alpha", "an alpha is from 0 to 1");
    fields.Read("interactable", group.interactable);
    fields.Read("blocksRaycasts", group.blocksRaycasts);
    fields.Read("ignoreParentGroups", group.ignoreParentGroups);
}

void CanvasGroup::CopyFields(const CanvasGroup& from, CanvasGroup& to, const CloneMap&) {
    to._alpha = from._alpha;
    to.interactable = from.interactable;
    to.blocksRaycasts = from.blocksRaycasts;
    to.ignoreParentGroups = from.ignoreParentGroups;
}

}  // namespace engine
