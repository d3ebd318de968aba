#pragma once
// Fades and blocks a whole UI subtree: alpha multiplies the alpha of everything below the group,
// interactable false makes the controls below it refuse input, blocksRaycasts false lets pointer
// hits pass through it. Groups nest: the effective values multiply (alpha) or combine (the flags) up
// the parents, up to and including a group that ignores its parent groups. Scene files name it
// "CanvasGroup", with the fields alpha (0 to 1), interactable, blocksRaycasts and ignoreParentGroups.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;
class FieldReader;
class Transform;

class CanvasGroup : public Behaviour {
public:
    ENGINE_TYPE_NAME("CanvasGroup")

    // Clamped to 0..1 (not a number reads as 0).
    float alpha() const { return _alpha; }
    void SetAlpha(float value);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The effective values at `t`, from the enabled groups on it and its ancestors (1 and true when
    // there are none).
    static float GetInheritedAlpha(const Transform& t);
    static bool IsInteractable(const Transform& t);
    static bool BlocksRaycasts(const Transform& t);

    static void ReadFields(CanvasGroup& group, FieldReader& fields);
    static void CopyFields(const CanvasGroup& from, CanvasGroup& to, const CloneMap& map);

private:
    float _alpha = 1;
};

}  // namespace engine
