// engine.Dropdown: a drop-down list of text options and its value event.

#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "engine/ui/bind/UIEventBinding.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    lua::BindUIEvent<int>(b, "engine.DropdownEvent");
    b.Class<Dropdown>("engine.Dropdown")
        .Base<Behaviour>()
        .Property("value", &Dropdown::value, &Dropdown::SetValue)
        .Doc("The index of the chosen option; setting it runs onValueChanged when it changes.")
        .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify, {"input"})
        .Doc("Chooses an option without running onValueChanged.", {{"input", "index of the option"}})
        .Field("interactable", &Dropdown::interactable)
        .Doc("Whether the dropdown accepts input.")
        .Property("captionText", [](const Dropdown& d) { return d.captionText.TryGet(); },
                  [](Dropdown& d, Text* t) { d.captionText = Handle<Text>(t); })
        .Doc("The Text showing the chosen option's text, or nil.")
        .Property("itemText", [](const Dropdown& d) { return d.itemText.TryGet(); },
                  [](Dropdown& d, Text* t) { d.itemText = Handle<Text>(t); })
        .Doc("The Text of the list's item template that shows each option's text, or nil.")
        .Property("captionImage", [](const Dropdown& d) { return d.captionImage.TryGet(); },
                  [](Dropdown& d, Image* i) { d.captionImage = Handle<Image>(i); })
        .Doc("The Image showing the chosen option's image, or nil.")
        .Property("itemImage", [](const Dropdown& d) { return d.itemImage.TryGet(); },
                  [](Dropdown& d, Image* i) { d.itemImage = Handle<Image>(i); })
        .Doc("The Image of the list's item template that shows each option's image, or nil.")
        .Property("template", [](const Dropdown& d) { return d.templateRect.TryGet(); },
                  [](Dropdown& d, RectTransform* r) { d.templateRect = Handle<RectTransform>(r); })
        .Doc("The list object, kept inactive while the list is hidden, or nil.")
        .Property("onValueChanged", [](const Dropdown& d) { return d.onValueChanged; })
        .Doc("The event run with the new index when the value changes (engine.DropdownEvent).")
        .Property("optionCount", [](const Dropdown& d) { return static_cast<int>(d.options.size()); })
        .Doc("How many options there are.")
        .Method("GetOptionText",
                [](const Dropdown& d, int index) {
                    if (index < 0 || static_cast<std::size_t>(index) >= d.options.size())
                        throw std::out_of_range("there is no option " + std::to_string(index) + " (" +
                                                std::to_string(d.options.size()) + " options)");
                    return d.options[static_cast<std::size_t>(index)].text;
                },
                {"index"})
        .Doc("The text of an option; raises an error out of range.", {{"index", "0 for the first option"}})
        .Method("AddOptions", [](Dropdown& d, std::vector<std::string> texts) { d.AddOptions(texts); }, {"options"})
        .Doc("Adds options with these texts after the others.")
        .Method("ClearOptions", &Dropdown::ClearOptions)
        .Doc("Removes every option.")
        .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
        .Doc("Shows the chosen option in the caption again.")
        .Method("Show", &Dropdown::Show)
        .Doc("Opens the list over everything else.")
        .Method("Hide", &Dropdown::Hide)
        .Doc("Closes the list.")
        .Property("isExpanded", &Dropdown::IsExpanded)
        .Doc("Whether the list is open.");
}

const lua::BindingRegistrar registrar{"engine.Dropdown", Bind};

}  // namespace
