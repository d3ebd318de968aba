#include "engine/ui/Dropdown.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/CloneMap.h"
#include "engine/core/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownBlocker.h"
#include "engine/ui/DropdownItem.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool dropdownRegistered = ComponentRegistry::Register<Dropdown>(&Dropdown::ReadFields, &Dropdown::CopyFields);
}  // namespace

namespace {

void CopyGraphic(const Graphic& from, Graphic& to) {
    to.color = from.color;
    to.raycastTarget = from.raycastTarget;
    to.SetMaterial(from.material());
}

void CopyText(const Text& from, Text& to) {
    CopyGraphic(from, to);
    to.text = from.text;
    to.SetFontSize(from.fontSize());
    to.supportRichText = from.supportRichText;
    // The source's font passed the same check. The same name is left alone: the default font is the one
    // a label has without any check, and this machine may lack it.
    if (to.font() != from.font()) to.SetFont(from.font());
    to.alignment = from.alignment;
    to.horizontalOverflow = from.horizontalOverflow;
    to.verticalOverflow = from.verticalOverflow;
    to.lineSpacing = from.lineSpacing;
    to.resizeTextForBestFit = from.resizeTextForBestFit;
    to.SetResizeTextMinSize(from.resizeTextMinSize());
    to.SetResizeTextMaxSize(from.resizeTextMaxSize());
}

void CopyImage(const Image& from, Image& to) {
    CopyGraphic(from, to);
    to.SetSprite(from.sprite());
    to.SetOverrideSprite(from.overrideSprite());
    to.SetType(from.type());
    to.SetFillMethod(from.fillMethod());
    to.SetFillAmount(from.fillAmount());
    to.SetFillOrigin(from.fillOrigin());
    to.SetFillClockwise(from.fillClockwise());
    to.SetFillCenter(from.fillCenter());
    to.SetPreserveAspect(from.preserveAspect());
}

// Where the copies of itemText and itemImage went.
struct CopiedParts {
    const Text* labelSource = nullptr;
    const Image* imageSource = nullptr;
    Text* label = nullptr;
    Image* image = nullptr;
};

// A copy of `source` and its descendants under `parent`: names, active flags, rectangles, Texts and
// Images.
GameObject& CopyTree(Engine& engine, const GameObject& source, Transform* parent, CopiedParts& parts) {
    GameObject& copy = engine.CreateGameObject(source.name(), parent, true);
    const auto* fromRect = dynamic_cast<const RectTransform*>(&source.transform());
    auto& toRect = static_cast<RectTransform&>(copy.transform());
    if (fromRect) {
        toRect.SetAnchorMin(fromRect->anchorMin());
        toRect.SetAnchorMax(fromRect->anchorMax());
        toRect.SetPivot(fromRect->pivot());
        toRect.SetSizeDelta(fromRect->sizeDelta());
        toRect.SetAnchoredPosition3D(fromRect->anchoredPosition3D());
        toRect.localScale = fromRect->localScale;
    }
    if (const Text* text = source.GetComponent<Text>()) {
        Text& t = copy.AddComponent<Text>();
        CopyText(*text, t);
        if (text == parts.labelSource) parts.label = &t;
    }
    if (const Image* image = source.GetComponent<Image>()) {
        Image& i = copy.AddComponent<Image>();
        CopyImage(*image, i);
        if (image == parts.imageSource) parts.image = &i;
    }
    for (const Transform* child : source.transform().children()) CopyTree(engine, child->gameObject(), &copy.transform(), parts);
    copy.SetActive(source.activeSelf());
    return copy;
}

}  // namespace

void DropdownBlocker::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (Dropdown* owner = dropdown.TryGet()) owner->Hide();
}

void DropdownItem::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (Dropdown* owner = dropdown.TryGet()) owner->OnSelectItem(index);
}

int Dropdown::Clamp(int value) const {
    if (options.empty()) return 0;
    return std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int value) {
    const int clamped = Clamp(value);
    if (clamped == _value) return;
    _value = clamped;
    RefreshShownValue();
    // The event is kept alive for the call: a listener may destroy the dropdown.
    const auto event = onValueChanged;
    event->Invoke(_value);
}

void Dropdown::SetValueWithoutNotify(int value) {
    _value = Clamp(value);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) options.push_back({text, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& added) {
    options.insert(options.end(), added.begin(), added.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* shown = options.empty() ? nullptr : &options[static_cast<std::size_t>(Clamp(_value))];
    if (Text* caption = captionText.TryGet()) {
        caption->text = shown ? shown->text : "";
        caption->SetVerticesDirty();
    }
    if (Image* image = captionImage.TryGet()) {
        Sprite* sprite = shown ? shown->image.TryGet() : nullptr;
        image->SetSprite(sprite);
        image->SetEnabled(sprite != nullptr);
    }
}

void Dropdown::Start() {
    RefreshShownValue();
    if (!_expanded)
        if (RectTransform* list = templateRect.TryGet()) list->gameObject().SetActive(false);
}

void Dropdown::Show() {
    if (_expanded || !interactable || !isActiveAndEnabled() || IsDestroyPending()) return;
    RectTransform* list = templateRect.TryGet();
    Text* label = itemText.TryGet();
    Image* image = itemImage.TryGet();
    GameObject* item = label ? label->gameObject().transform().parent() ? &label->gameObject().transform().parent()->gameObject() : nullptr
                             : nullptr;
    if (!list || !item || !item->transform().parent()) {
        Debug::LogError("Dropdown '" + gameObject().name() + "': " +
                        (!list ? "has no template" : "has no item in its template (itemText and its parent object)"));
        return;
    }
    auto* itemRect = dynamic_cast<RectTransform*>(&item->transform());
    auto* content = dynamic_cast<RectTransform*>(item->transform().parent());
    if (!itemRect || !content) {
        Debug::LogError("Dropdown '" + gameObject().name() + "': its item and the item's parent must be UI objects");
        return;
    }
    _expanded = true;
    list->gameObject().SetActive(true);
    _itemWasActive = item->activeSelf();
    item->SetActive(true);  // copies take the item's own flag
    const float height = itemRect->rect().height;
    const Vector2 start = itemRect->anchoredPosition();
    for (std::size_t i = 0; i < options.size(); ++i) {
        CopiedParts parts{label, image, nullptr, nullptr};
        GameObject& copy = CopyTree(engine(), *item, content, parts);
        copy.SetName("Item " + std::to_string(i) + ": " + options[i].text);
        static_cast<RectTransform&>(copy.transform()).SetAnchoredPosition({start.x, start.y - height * static_cast<float>(i)});
        if (parts.label) parts.label->text = options[i].text;
        if (parts.image) {
            parts.image->SetSprite(options[i].image.TryGet());
            parts.image->SetEnabled(options[i].image.TryGet() != nullptr);
        }
        auto& entry = copy.AddComponent<DropdownItem>();
        entry.dropdown = this;
        entry.index = static_cast<int>(i);
        _items.emplace_back(&copy);
    }
    item->SetActive(false);
    _contentSize = content->sizeDelta();
    if (!options.empty())
        content->SetSizeDelta({_contentSize.x, _contentSize.y + height * static_cast<float>(options.size() - 1)});

    // The list on a layer above everything, the blocker just below it over the whole root canvas.
    Canvas* layer = list->gameObject().GetComponent<Canvas>();
    if (!layer) layer = &list->gameObject().AddComponent<Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = kListSortingOrder;
    const Canvas* root = nullptr;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
    if (root) {
        GameObject& blocker = engine().CreateGameObject("Blocker", &root->transform(), true);
        auto& rect = static_cast<RectTransform&>(blocker.transform());
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        auto& blockerLayer = blocker.AddComponent<Canvas>();
        blockerLayer.overrideSorting = true;
        blockerLayer.sortingOrder = kListSortingOrder - 1;
        blocker.AddComponent<DropdownBlocker>().dropdown = this;
        _blocker = Handle<GameObject>(&blocker);
    }
}

void Dropdown::Hide() {
    if (!_expanded) return;
    _expanded = false;
    for (auto& handle : _items)
        if (GameObject* go = handle.TryGet()) engine().Destroy(*go);
    _items.clear();
    if (GameObject* blocker = _blocker.TryGet()) engine().Destroy(*blocker);
    _blocker = {};
    Text* label = itemText.TryGet();
    Transform* itemTransform = label ? label->gameObject().transform().parent() : nullptr;
    if (itemTransform) {
        itemTransform->gameObject().SetActive(_itemWasActive);
        if (auto* content = dynamic_cast<RectTransform*>(itemTransform->parent())) content->SetSizeDelta(_contentSize);
    }
    if (RectTransform* list = templateRect.TryGet()) list->gameObject().SetActive(false);
}

std::vector<GameObject*> Dropdown::Items() const {
    std::vector<GameObject*> items;
    for (auto& handle : _items)
        if (GameObject* go = handle.TryGet(); go && !go->IsDestroyPending()) items.push_back(go);
    return items;
}

void Dropdown::OnSelectItem(int index) {
    if (!_expanded) return;
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (_expanded)
        Hide();
    else
        Show();
}

void Dropdown::ReadFields(Dropdown& dropdown, FieldReader& fields) {
    fields.Read("interactable", dropdown.interactable);
    fields.ReadRef("captionText", dropdown.captionText);
    fields.ReadRef("captionImage", dropdown.captionImage);
    fields.ReadRef("itemText", dropdown.itemText);
    fields.ReadRef("itemImage", dropdown.itemImage);
    fields.ReadRef("template", dropdown.templateRect);
    if (const nlohmann::json* list = fields.Raw("options")) {
        if (!list->is_array()) fields.Fail("options", "must be a list of option texts");
        std::vector<OptionData> read;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& entry = (*list)[i];
            if (!entry.is_string())
                fields.Fail("options", "entry " + std::to_string(i) + " must be a text, not " + std::string(entry.type_name()));
            read.push_back({entry.get<std::string>(), {}});
        }
        dropdown.options = std::move(read);
    }
    int value = 0;
    if (fields.Read("value", value)) {
        if (value < 0 || (value > 0 && static_cast<std::size_t>(value) >= dropdown.options.size()))
            fields.Fail("value", "there is no option " + std::to_string(value) + " (" + std::to_string(dropdown.options.size()) +
                                     " options)");
        dropdown._value = value;
    }
}

// The list is closed on the clone: its items and blocker belong to the original's open list.
void Dropdown::CopyFields(const Dropdown& from, Dropdown& to, const CloneMap& map) {
    to.options = from.options;
    to.interactable = from.interactable;
    to.captionText = map.Map(from.captionText);
    to.captionImage = map.Map(from.captionImage);
    to.itemText = map.Map(from.itemText);
    to.itemImage = map.Map(from.itemImage);
    to.templateRect = map.Map(from.templateRect);
    to._value = from._value;
}

}  // namespace engine
