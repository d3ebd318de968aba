#include "engine/core/ComponentRegistry.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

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
