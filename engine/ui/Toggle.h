#pragma once
// A UI check box or option: a left click on it (when interactable) flips isOn, and onValueChanged runs
// with the new value whenever it changes. `graphic` (a check mark) is enabled while on and disabled
// while off. In a ToggleGroup, a toggle that turns on turns the others of the group off (see
// ToggleGroup.h). Scene files name it "Toggle", with the fields isOn (true unless set), interactable,
// graphic (a reference to the graphic) and group (a reference to the ToggleGroup).

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/core/Handle.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEvent.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;
class FieldReader;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    using ToggleEvent = UIEvent<bool>;

    ENGINE_TYPE_NAME("Toggle")

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    // The same without running onValueChanged (of this toggle or of the others of its group).
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    Handle<Graphic> graphic;
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return _group.TryGet(); }
    // Joins `group` (nullptr: none); a toggle that is on turns the others of its new group off.
    void SetGroup(ToggleGroup* group);

    const std::shared_ptr<ToggleEvent> onValueChanged = std::make_shared<ToggleEvent>();

    void OnPointerClick(PointerEventData& eventData) override;
    // Return while the toggle is selected flips it as a click does.
    void OnSubmit(BaseEventData& eventData) override;

    static void ReadFields(Toggle& toggle, FieldReader& fields);
    static void CopyFields(const Toggle& from, Toggle& to, const CloneMap& map);

protected:
    void Start() override { UpdateGraphic(); }

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void UpdateGraphic();

    Handle<ToggleGroup> _group;
    bool _isOn = true;
};

}  // namespace engine
