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
        .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify, {"input"})
        .Field("interactable", &Dropdown::interactable)
        .Property("captionText", [](const Dropdown& d) { return d.captionText.TryGet(); },
                  [](Dropdown& d, Text* t) { d.captionText = Handle<Text>(t); })
        .Property("itemText", [](const Dropdown& d) { return d.itemText.TryGet(); },
                  [](Dropdown& d, Text* t) { d.itemText = Handle<Text>(t); })
        .Property("captionImage", [](const Dropdown& d) { return d.captionImage.TryGet(); },
                  [](Dropdown& d, Image* i) { d.captionImage = Handle<Image>(i); })
        .Property("itemImage", [](const Dropdown& d) { return d.itemImage.TryGet(); },
                  [](Dropdown& d, Image* i) { d.itemImage = Handle<Image>(i); })
        .Property("template", [](const Dropdown& d) { return d.templateRect.TryGet(); },
                  [](Dropdown& d, RectTransform* r) { d.templateRect = Handle<RectTransform>(r); })
        .Property("onValueChanged", [](const Dropdown& d) { return d.onValueChanged; })
        .Property("optionCount", [](const Dropdown& d) { return static_cast<int>(d.options.size()); })
        .Method("GetOptionText",
                [](const Dropdown& d, int index) {
                    if (index < 0 || static_cast<std::size_t>(index) >= d.options.size())
                        throw std::out_of_range("there is no option " + std::to_string(index) + " (" +
                                                std::to_string(d.options.size()) + " options)");
                    return d.options[static_cast<std::size_t>(index)].text;
                },
                {"index"})
        .Method("AddOptions", [](Dropdown& d, std::vector<std::string> texts) { d.AddOptions(texts); }, {"options"})
        .Method("ClearOptions", &Dropdown::ClearOptions)
        .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide)
        .Property("isExpanded", &Dropdown::IsExpanded);
}

const lua::BindingRegistrar registrar{"engine.Dropdown", Bind};

}  // namespace
