#pragma once
// The base of the UI controls that take pointer input (Button, Toggle, Slider): an interactable flag,
// selection by the event system, and the transition that shows the control's state. A press of the
// left button on an interactable control makes its object the event system's selected object. Its own
// scene type "Selectable" has the fields below, which every control reads too.
//
// The state (currentSelectionState()) is Disabled when the control is not interactable (or a
// CanvasGroup above says so), else Pressed while the left button went down on it and the pointer is
// over it, else Selected while it is the selected object, else Highlighted while the pointer is over
// it, else Normal. The transition shows it on targetGraphic (the control's own graphic unless set):
// - ColorTint: the graphic's state tint (Graphic::stateTint, which multiplies its colour) fades to the
//   state's colour of `colors` times colorMultiplier in fadeDuration seconds of unscaled time (at once
//   when the control is enabled);
// - SpriteSwap: the target image shows the state's sprite of spriteState as its override sprite
//   (none for Normal, or for a state without a sprite);
// - None: nothing.
// A disabled control leaves its graphic as it found it (white tint, no override sprite).
//
// Keyboard navigation (EventSystem: the arrow keys move the selection): `navigation.mode` None takes
// no part; Horizontal and Vertical move along one axis only; Automatic finds, in the direction asked,
// the active, interactable control that lies most nearly that way and nearest (the score of each is
// how far along the direction its centre lies over the square of its distance, from the middle of this
// control's edge on that side); Explicit goes to selectOnUp, selectOnDown, selectOnLeft or
// selectOnRight (none: stays).
//
// Scene fields: interactable, transition ("None", "ColorTint", "SpriteSwap"), targetGraphic (a
// reference to a Graphic), normalColor, highlightedColor, pressedColor, selectedColor, disabledColor,
// colorMultiplier (1 to 5), fadeDuration (0 or more), navigation ("None", "Horizontal", "Vertical",
// "Automatic", "Explicit") and selectOnUp, selectOnDown, selectOnLeft, selectOnRight (references to
// Selectables); sprites come from bundles at run time.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;
class FieldReader;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    struct ColorBlock {
        Color normalColor = Color::white();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.784f, 0.784f, 0.784f, 1};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1};
        Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };

    struct SpriteState {
        Handle<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
    };

    struct Navigation {
        enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
        Mode mode = Mode::Automatic;
        Handle<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
    };

    ENGINE_TYPE_NAME("Selectable")

    bool interactable = true;
    // interactable, and every CanvasGroup above lets the controls below it take input.
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    SpriteState spriteState;
    // The graphic the transition acts on; the first graphic of the control's object when none is set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return _colors; }
    // Throws std::invalid_argument for a multiplier outside 1 to 5 or a negative or non-finite
    // fade duration, naming the setting; the colours stay as they were.
    void SetColors(const ColorBlock& colors);

    SelectionState currentSelectionState() const;

    Navigation navigation;
    // Where the navigation goes from here in each direction (see above), or nullptr.
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    // The control of automatic navigation in `direction` (world space), or nullptr.
    Selectable* FindSelectable(Vector2 direction) const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    static void ReadFields(Selectable& selectable, FieldReader& fields);
    static void CopyFields(const Selectable& from, Selectable& to, const CloneMap& map);

protected:
    // Whether a pointer event may act on the control now: left button, interactable, active and enabled.
    bool MayAct(const PointerEventData& eventData) const;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Shows the current state: a new state starts its transition (at once when `instant`).
    void ShowState(bool instant);
    void ApplyTint(Color tint);
    Color StateColor(SelectionState state) const;
    Sprite* StateSprite(SelectionState state) const;

    Handle<Graphic> _targetGraphic;
    ColorBlock _colors;
    bool _pointerDown = false;
    bool _pointerInside = false;
    bool _selected = false;
    bool _shown = false;  // a state has been shown since the control was enabled
    SelectionState _shownState = SelectionState::Normal;
    Color _fadeFrom = Color::white(), _fadeTo = Color::white();
    double _fadeElapsed = 0;
    Handle<Graphic> _tinted;  // the graphic the tint was put on
};

template <>
struct EnumNames<Selectable::Transition> {
    static constexpr EnumName<Selectable::Transition> values[] = {
        {"None", Selectable::Transition::None},
        {"ColorTint", Selectable::Transition::ColorTint},
        {"SpriteSwap", Selectable::Transition::SpriteSwap},
    };
};

template <>
struct EnumNames<Selectable::Navigation::Mode> {
    static constexpr EnumName<Selectable::Navigation::Mode> values[] = {
        {"None", Selectable::Navigation::Mode::None},
        {"Horizontal", Selectable::Navigation::Mode::Horizontal},
        {"Vertical", Selectable::Navigation::Mode::Vertical},
        {"Automatic", Selectable::Navigation::Mode::Automatic},
        {"Explicit", Selectable::Navigation::Mode::Explicit},
    };
};

template <>
struct EnumNames<Selectable::SelectionState> {
    static constexpr EnumName<Selectable::SelectionState> values[] = {
        {"Normal", Selectable::SelectionState::Normal},
        {"Highlighted", Selectable::SelectionState::Highlighted},
        {"Pressed", Selectable::SelectionState::Pressed},
        {"Selected", Selectable::SelectionState::Selected},
        {"Disabled", Selectable::SelectionState::Disabled},
    };
};

}  // namespace engine
