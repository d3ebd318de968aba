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

void BindColor(lua::ClassBuilder<Selectable>& cls, const char* name, ColorField field) {
    cls.Property(
        name, [field](const Selectable& s) { return s.colors().*field; },
        [field](Selectable& s, Color c) {
            Selectable::ColorBlock colors = s.colors();
            colors.*field = c;
            s.SetColors(colors);
        });
}

void BindSprite(lua::ClassBuilder<Selectable>& cls, const char* name, SpriteField field) {
    cls.Property(
        name, [field](const Selectable& s) { return (s.spriteState.*field).TryGet(); },
        [field](Selectable& s, Sprite* sprite) { s.spriteState.*field = Handle<Sprite>(sprite); });
}

void Bind(lua::Binder& b) {
    b.Enum<Selectable::Transition>("engine.SelectableTransition");
    b.Enum<Selectable::SelectionState>("engine.SelectionState");
    b.Enum<Selectable::Navigation::Mode>("engine.NavigationMode");
    auto cls = b.Class<Selectable>("engine.Selectable");
    cls.Base<Behaviour>()
        .Field("interactable", &Selectable::interactable)
        .Method("IsInteractable", &Selectable::IsInteractable)
        .Field("transition", &Selectable::transition)
        .Property("targetGraphic", &Selectable::targetGraphic, &Selectable::SetTargetGraphic)
        .Property("currentSelectionState", &Selectable::currentSelectionState)
        .Property(
            "navigationMode", [](const Selectable& s) { return s.navigation.mode; },
            [](Selectable& s, Selectable::Navigation::Mode m) { s.navigation.mode = m; })
        .Property(
            "selectOnUp", [](const Selectable& s) { return s.navigation.selectOnUp.TryGet(); },
            [](Selectable& s, Selectable* t) { s.navigation.selectOnUp = Handle<Selectable>(t); })
        .Property(
            "selectOnDown", [](const Selectable& s) { return s.navigation.selectOnDown.TryGet(); },
            [](Selectable& s, Selectable* t) { s.navigation.selectOnDown = Handle<Selectable>(t); })
        .Property(
            "selectOnLeft", [](const Selectable& s) { return s.navigation.selectOnLeft.TryGet(); },
            [](Selectable& s, Selectable* t) { s.navigation.selectOnLeft = Handle<Selectable>(t); })
        .Property(
            "selectOnRight", [](const Selectable& s) { return s.navigation.selectOnRight.TryGet(); },
            [](Selectable& s, Selectable* t) { s.navigation.selectOnRight = Handle<Selectable>(t); })
        .Method("FindSelectableOnLeft", &Selectable::FindSelectableOnLeft)
        .Method("FindSelectableOnRight", &Selectable::FindSelectableOnRight)
        .Method("FindSelectableOnUp", &Selectable::FindSelectableOnUp)
        .Method("FindSelectableOnDown", &Selectable::FindSelectableOnDown)
        .Property(
            "colorMultiplier", [](const Selectable& s) { return s.colors().colorMultiplier; },
            [](Selectable& s, float v) {
                Selectable::ColorBlock colors = s.colors();
                colors.colorMultiplier = v;
                s.SetColors(colors);
            })
        .Property(
            "fadeDuration", [](const Selectable& s) { return s.colors().fadeDuration; },
            [](Selectable& s, float v) {
                Selectable::ColorBlock colors = s.colors();
                colors.fadeDuration = v;
                s.SetColors(colors);
            });
    BindColor(cls, "normalColor", &Selectable::ColorBlock::normalColor);
    BindColor(cls, "highlightedColor", &Selectable::ColorBlock::highlightedColor);
    BindColor(cls, "pressedColor", &Selectable::ColorBlock::pressedColor);
    BindColor(cls, "selectedColor", &Selectable::ColorBlock::selectedColor);
    BindColor(cls, "disabledColor", &Selectable::ColorBlock::disabledColor);
    BindSprite(cls, "highlightedSprite", &Selectable::SpriteState::highlightedSprite);
    BindSprite(cls, "pressedSprite", &Selectable::SpriteState::pressedSprite);
    BindSprite(cls, "selectedSprite", &Selectable::SpriteState::selectedSprite);
    BindSprite(cls, "disabledSprite", &Selectable::SpriteState::disabledSprite);
}

const lua::BindingRegistrar registrar{"engine.Selectable", Bind};

}  // namespace
