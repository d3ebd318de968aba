#pragma once
// A drop-down list: a caption showing the chosen option, and a list of every option that opens over
// it. A click on the dropdown shows the list (or hides it when it is open); a click on an item of the
// list chooses that option and hides the list. onValueChanged runs with the new index when the value
// changes.
//
// The list is `templateRect`, a child object kept inactive while the list is hidden. Its item is the
// object holding itemText (and itemImage), and that item's parent is the list's content. Show
// activates the template and builds one copy of the item a option under the content, the first where
// the item is and each next one an item's height below; the copies carry the item's objects with
// their rectangles and their Text and Image components (other components are left out), the option's
// text in the copy of itemText and its image in the copy of itemImage, and a DropdownItem. The
// content grows to hold them. The item itself stays inactive while the list is shown. The open list is
// drawn and hit above everything else: the template gets a Canvas of its own that overrides sorting
// (kListSortingOrder), and behind it a DropdownBlocker covers the root canvas one order lower, so that a
// tap outside the list closes it. Hide destroys the copies and the blocker (at the end of the frame),
// and deactivates the template again.
//
// Scene files name it "Dropdown", with the fields value, interactable, options (a list of option
// texts), captionText, itemText (references to Texts), captionImage, itemImage (references to
// Images) and template (a reference to a RectTransform). Option images come from bundles at run
// time. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Image.h"
#include "engine/core/RectTransform.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;
class FieldReader;

class Dropdown : public Behaviour, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        Handle<Sprite> image;
    };
    using DropdownEvent = UIEvent<int>;

    ENGINE_TYPE_NAME("Dropdown")

    // The sorting order of an open list's layer; its blocker is one lower.
    static constexpr int kListSortingOrder = 30000;

    std::vector<OptionData> options;
    bool interactable = true;
    Handle<Text> captionText;
    Handle<Image> captionImage;
    Handle<Text> itemText;
    Handle<Image> itemImage;
    Handle<RectTransform> templateRect;
    const std::shared_ptr<DropdownEvent> onValueChanged = std::make_shared<DropdownEvent>();

    int value() const { return _value; }
    // Clamps to the options (0 without any), shows it in the caption, and runs onValueChanged when it
    // changed.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);

    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& added);
    // Removes every option; the value becomes 0 without notice.
    void ClearOptions();
    // Shows the chosen option in the caption (after changing `options` directly).
    void RefreshShownValue();

    // Opens the list; does nothing when it is open already, when the dropdown cannot be used or when
    // the template is missing or has no item (the reason goes to the engine log).
    void Show();
    void Hide();
    bool IsExpanded() const { return _expanded; }
    // The items of the open list, in option order (empty while hidden).
    std::vector<GameObject*> Items() const;

    // Called by a DropdownItem.
    void OnSelectItem(int index);
    void OnPointerClick(PointerEventData& eventData) override;

    static void ReadFields(Dropdown& dropdown, FieldReader& fields);
    static void CopyFields(const Dropdown& from, Dropdown& to, const CloneMap& map);

protected:
    void Start() override;
    void OnDisable() override { Hide(); }

private:
    int Clamp(int value) const;

    int _value = 0;
    bool _expanded = false;
    bool _itemWasActive = true;
    Vector2 _contentSize;
    std::vector<Handle<GameObject>> _items;
    Handle<GameObject> _blocker;
};

}  // namespace engine
