#pragma once
// Keeps at most one of its toggles on: a toggle of the group that turns on turns the others off. With
// allowSwitchOff false, the one that is on cannot be turned off by a click (only by another turning
// on), and when the group starts with none on, the first toggle is turned on; a group that starts
// with several on keeps the first. Its toggles are the active, enabled Toggles whose group is this
// one, in object creation order. Scene files name it "ToggleGroup", with the field allowSwitchOff.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;
class FieldReader;
class Toggle;

class ToggleGroup : public Behaviour {
public:
    ENGINE_TYPE_NAME("ToggleGroup")

    bool allowSwitchOff = false;

    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;  // those that are on
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    // Turns every toggle of the group but `toggle` off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    // Turns every toggle off, allowSwitchOff or not.
    void SetAllTogglesOff(bool sendCallback = true);
    // Applies the rules above to the toggles as they are; Start calls it.
    void EnsureValidState();

    static void ReadFields(ToggleGroup& group, FieldReader& fields);
    static void CopyFields(const ToggleGroup& from, ToggleGroup& to, const CloneMap& map);

protected:
    void Start() override { EnsureValidState(); }
};

}  // namespace engine
