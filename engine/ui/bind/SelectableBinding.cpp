// engine.Selectable: the base of the controls that take pointer input, with its state transition.

#include "engine/core/Color.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

using ColorField = Color Selectable::ColorBlock::*;
using SpriteField = Handle<Sprite> Selectable::SpriteState::*;

void BindColor(lua::ClassBuilder<Selectable>& cls, const char* name, ColorField field, const char* doc) {
    cls.Property(
        name, [field](const Selectable& s) { return s.colors().*field; },
        [field](Selectable& s, Color c) {
            Selectable::ColorBlock colors = s.colors();
            colors.*field = c;
            s.SetColors(colors);
        })
        .Doc(doc);
}

void BindSprite(lua::ClassBuilder<Selectable>& cls, const char* name, SpriteField field, const char* doc) {
    cls.Property(
        name, [field](const Selectable& s) { return (s.spriteState.*field).TryGet(); },
        [field](Selectable& s, Sprite* sprite) { s.spriteState.*field = Handle<Sprite>(sprite); })
        .Doc(doc);
}

void Bind(lua::Binder& b) {
    b.Enum<Selectable::Transition>("engine.SelectableTransition");
    b.Enum<Selectable::SelectionState>("engine.SelectionState");
    b.Enum<Selectable::Navigation::Mode>("engine.NavigationMode");
    auto cls = b.Class<Selectable>("engine.Selectable");
    cls.Base<Behaviour>()
        .Field("interactable", &Selectable::interactable)
        .Doc("Whether the control accepts input.")
        .Method("IsInteractable", &Selectable::IsInteractable)
        .Doc("Whether the control and every canvas group above it accept input.")
        .Field("transition", &Selectable::transition)
        .Doc("How the control shows its state: None, ColorTint, SpriteSwap or Animation "
             "(engine.SelectableTransition).")
        .Property("targetGraphic", &Selectable::targetGraphic, &Selectable::SetTargetGraphic)
        .Doc("The graphic the transition tints or swaps, or nil.")
        .Property("currentSelectionState", &Selectable::currentSelectionState)
        .Doc("Normal, Highlighted, Pressed, Selected or Disabled (engine.SelectionState).")
        .Property(
            "navigationMode", [](const Selectable& s) { return s.navigation.mode; },
            [](Selectable& s, Selectable::Navigation::Mode m) { s.navigation.mode = m; })
        .Doc("How keyboard navigation finds the next control (engine.NavigationMode).")
        .Property(
            "selectOnUp", [](const Selectable& s) { return s.navigation.selectOnUp.TryGet(); },
            [](Selectable& s, Selectable* t) { s.navigation.selectOnUp = Handle<Selectable>(t); })
        .Doc("The control selected by Up in explicit navigation, or nil.")
        .Property(
            "selectOnDown", [](const Selectable& s) { return s.navigation.selectOnDown.TryGet(); },
            [](Selectable& s, Selectable* t) { s.navigation.selectOnDown = Handle<Selectable>(t); })
        .Doc("The control selected by Down in explicit navigation, or nil.")
        .Property(
            "selectOnLeft", [](const Selectable& s) { return s.navigation.selectOnLeft.TryGet(); },
            [](Selectable& s, Selectable* t) { s.navigation.selectOnLeft = Handle<Selectable>(t); })
        .Doc("The control selected by Left in explicit navigation, or nil.")
        .Property(
            "selectOnRight", [](const Selectable& s) { return s.navigation.selectOnRight.TryGet(); },
            [](Selectable& s, Selectable* t) { s.navigation.selectOnRight = Handle<Selectable>(t); })
        .Doc("The control selected by Right in explicit navigation, or nil.")
        .Method("FindSelectableOnLeft", &Selectable::FindSelectableOnLeft)
        .Doc("The control navigation moves to on Left, or nil.")
        .Method("FindSelectableOnRight", &Selectable::FindSelectableOnRight)
        .Doc("The control navigation moves to on Right, or nil.")
        .Method("FindSelectableOnUp", &Selectable::FindSelectableOnUp)
        .Doc("The control navigation moves to on Up, or nil.")
        .Method("FindSelectableOnDown", &Selectable::FindSelectableOnDown)
        .Doc("The control navigation moves to on Down, or nil.")
        .Property(
            "colorMultiplier", [](const Selectable& s) { return s.colors().colorMultiplier; },
            [](Selectable& s, float v) {
                Selectable::ColorBlock colors = s.colors();
                colors.colorMultiplier = v;
                s.SetColors(colors);
            })
        .Doc("Factor applied to the tint colours.")
        .Property(
            "fadeDuration", [](const Selectable& s) { return s.colors().fadeDuration; },
            [](Selectable& s, float v) {
                Selectable::ColorBlock colors = s.colors();
                colors.fadeDuration = v;
                s.SetColors(colors);
            })
        .Doc("Seconds a tint change takes.");
    BindColor(cls, "normalColor", &Selectable::ColorBlock::normalColor,
              "The target graphic's tint while the control is neither highlighted, pressed, selected nor disabled.");
    BindColor(cls, "highlightedColor", &Selectable::ColorBlock::highlightedColor,
              "The target graphic's tint while the pointer is over the control.");
    BindColor(cls, "pressedColor", &Selectable::ColorBlock::pressedColor,
              "The target graphic's tint while the control is pressed.");
    BindColor(cls, "selectedColor", &Selectable::ColorBlock::selectedColor,
              "The target graphic's tint while the control is selected.");
    BindColor(cls, "disabledColor", &Selectable::ColorBlock::disabledColor,
              "The target graphic's tint while the control is not interactable.");
    BindSprite(cls, "highlightedSprite", &Selectable::SpriteState::highlightedSprite,
               "The sprite the target image shows while the pointer is over the control, or nil.");
    BindSprite(cls, "pressedSprite", &Selectable::SpriteState::pressedSprite,
               "The sprite the target image shows while the control is pressed, or nil.");
    BindSprite(cls, "selectedSprite", &Selectable::SpriteState::selectedSprite,
               "The sprite the target image shows while the control is selected, or nil.");
    BindSprite(cls, "disabledSprite", &Selectable::SpriteState::disabledSprite,
               "The sprite the target image shows while the control is not interactable, or nil.");
}

const lua::BindingRegistrar registrar{"engine.Selectable", Bind};

}  // namespace
