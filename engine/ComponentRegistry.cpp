#include "engine/ComponentRegistry.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/CanvasScaler.h"
#include "engine/EventTrigger.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Dropdown.h"
#include "engine/GridLayoutGroup.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/LayoutElement.h"
#include "engine/Mask.h"
#include "engine/RawImage.h"
#include "engine/RectMask2D.h"
#include "engine/Renderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/ScrollRect.h"
#include "engine/Scrollbar.h"
#include "engine/Selectable.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "engine/VerticalLayoutGroup.h"

namespace engine {

namespace {

struct Storage {
    std::mutex mutex;
    std::map<std::string, ComponentRegistry::Entry, std::less<>> byName;
};

Storage& TheStorage() {
    static Storage storage;
    return storage;
}

bool Add(ComponentRegistry::Entry entry) {
    Storage& s = TheStorage();
    std::lock_guard lock(s.mutex);
    if (entry.name.empty()) throw std::logic_error("a component type needs a name");
    if (!entry.make) throw std::logic_error("component type '" + entry.name + "' has no factory");
    auto it = s.byName.find(entry.name);
    if (it != s.byName.end()) {
        if (it->second.type == entry.type) return true;
        throw std::logic_error("component type name '" + entry.name + "' is registered already for another type");
    }
    std::string name = entry.name;
    s.byName.emplace(std::move(name), std::move(entry));
    return true;
}

// The engine's own component types. They are listed here, and not registered from their own files,
// because the linker leaves out a static library member that nothing refers to, registrar and all.
void EnsureEngineComponents() {
    static const bool done = [] {
        Add(ComponentRegistry::MakeEntry<Canvas>("Canvas", &Canvas::ReadFields));
        Add(ComponentRegistry::MakeEntry<Text>("Text", &Text::ReadFields));
        Add(ComponentRegistry::MakeEntry<Image>("Image", &Image::ReadFields));
        Add(ComponentRegistry::MakeEntry<RawImage>("RawImage", &RawImage::ReadFields));
        Add(ComponentRegistry::MakeEntry<Mask>("Mask", &Mask::ReadFields));
        Add(ComponentRegistry::MakeEntry<RectMask2D>("RectMask2D"));
        Add(ComponentRegistry::MakeEntry<Camera>("Camera", &Camera::ReadFields));
        Add(ComponentRegistry::MakeEntry<Slider>("Slider", &Slider::ReadFields));
        Add(ComponentRegistry::MakeEntry<Button>("Button", &Button::ReadFields));
        Add(ComponentRegistry::MakeEntry<Selectable>("Selectable", &Selectable::ReadFields));
        Add(ComponentRegistry::MakeEntry<Toggle>("Toggle", &Toggle::ReadFields));
        Add(ComponentRegistry::MakeEntry<ToggleGroup>("ToggleGroup", &ToggleGroup::ReadFields));
        Add(ComponentRegistry::MakeEntry<CanvasScaler>("CanvasScaler", &CanvasScaler::ReadFields));
        Add(ComponentRegistry::MakeEntry<CanvasGroup>("CanvasGroup", &CanvasGroup::ReadFields));
        Add(ComponentRegistry::MakeEntry<LayoutElement>("LayoutElement", &LayoutElement::ReadFields));
        Add(ComponentRegistry::MakeEntry<HorizontalLayoutGroup>("HorizontalLayoutGroup", &HorizontalLayoutGroup::ReadFields));
        Add(ComponentRegistry::MakeEntry<VerticalLayoutGroup>("VerticalLayoutGroup", &VerticalLayoutGroup::ReadFields));
        Add(ComponentRegistry::MakeEntry<GridLayoutGroup>("GridLayoutGroup", &GridLayoutGroup::ReadFields));
        Add(ComponentRegistry::MakeEntry<ContentSizeFitter>("ContentSizeFitter", &ContentSizeFitter::ReadFields));
        Add(ComponentRegistry::MakeEntry<Renderer>("Renderer", &Renderer::ReadFields));
        Add(ComponentRegistry::MakeEntry<SkinnedMeshRenderer>(
            "SkinnedMeshRenderer", [](SkinnedMeshRenderer& r, FieldReader& f) { Renderer::ReadFields(r, f); }));
        Add(ComponentRegistry::MakeEntry<EventTrigger>("EventTrigger"));
        Add(ComponentRegistry::MakeEntry<ScrollRect>("ScrollRect", &ScrollRect::ReadFields));
        Add(ComponentRegistry::MakeEntry<Scrollbar>("Scrollbar", &Scrollbar::ReadFields));
        Add(ComponentRegistry::MakeEntry<Dropdown>("Dropdown", &Dropdown::ReadFields));
        Add(ComponentRegistry::MakeEntry<InputField>("InputField", &InputField::ReadFields));
        return true;
    }();
    (void)done;
}

}  // namespace

bool ComponentRegistry::Register(Entry entry) {
    EnsureEngineComponents();
    return Add(std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    EnsureEngineComponents();
    Storage& s = TheStorage();
    std::lock_guard lock(s.mutex);
    auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry& ComponentRegistry::Get(std::string_view name) {
    if (const Entry* entry = Find(name)) return *entry;
    std::string known;
    for (auto& n : Names()) known += (known.empty() ? "" : ", ") + n;
    throw UnknownComponentError("unknown component type '" + std::string(name) + "' (registered: " + known + ")");
}

const ComponentRegistry::Entry* ComponentRegistry::FindByType(std::type_index type) {
    EnsureEngineComponents();
    Storage& s = TheStorage();
    std::lock_guard lock(s.mutex);
    for (auto& [name, entry] : s.byName)
        if (entry.type == type) return &entry;
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    EnsureEngineComponents();
    Storage& s = TheStorage();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> names;
    for (auto& [name, entry] : s.byName) names.push_back(name);
    return names;
}

}  // namespace engine
