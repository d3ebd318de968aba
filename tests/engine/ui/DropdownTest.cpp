/*
 * Loads a small dropdown scene from JSON text and checks how the dropdown opens its list, takes a
 * choice, reports it and closes again. The fixture finds the dropdown, records what its value
 * listener receives and runs a frame before the test body starts. Clicks are made by calling the
 * click handlers directly, first on the dropdown and then on an item built from the template, so
 * no pointer or hit testing takes part. The tests then compare value, caption, recorded changes
 * and the state of the template. A last test, without the fixture, checks which text is reported
 * for fields the component rejects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/DropdownItem.h"
#include "engine/core/Engine.h"
#include "engine/assets/SceneLoader.h"
#include "engine/testing/World.h"
#include "tests/engine/core/EngineLogErrors.h"
#include "tests/engine/core/RejectedFields.h"

using engine::Dropdown;
using engine::DropdownItem;
using engine::GameObject;
using engine::PointerEventData;
using engine::RectTransform;
using engine::testing::World;

namespace {

// A dropdown with a caption and a list template: Template > Viewport > Content > Item > Item Label,
// the item 20 high at the top of a content one item high.
const char* kDropdown = R"({"objects": [{"name": "Canvas", "rect": true, "components": [{"type": "Canvas"}],
  "children": [{"name": "Dropdown", "rect": true,
    "components": [{"type": "Image"}, {"type": "Dropdown", "fields": {
      "options": ["Red", "Green", "Blue"], "value": 1,
      "captionText": {"ref": "Canvas/Dropdown/Label"}, "itemText": {"ref": "Canvas/Dropdown/Template/Viewport/Content/Item/Item Label"},
      "template": {"ref": "Canvas/Dropdown/Template"}}}],
    "children": [
      {"name": "Label", "rect": true, "components": [{"type": "Text"}]},
      {"name": "Template", "rect": true, "children": [
        {"name": "Viewport", "rect": true, "children": [
          {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 20]},
           "children": [
            {"name": "Item", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 20]},
             "components": [{"type": "Image", "fields": {"color": [0.5, 0.5, 0.5]}}],
             "children": [{"name": "Item Label", "rect": true, "components": [{"type": "Text", "fields": {"fontSize": 22}}]}]}]}]}]}]}]}]})";

// Each test gets its own world and scene, so a value or list left open by one can't reach the
// next. The base class supplies the errors and exceptions that some tests inspect.
class DropdownTest : public EngineLogErrors {
protected:
    std::vector<int> changes;  // outlives the world and its listeners
    World world;
    Dropdown* dropdown = nullptr;

    DropdownTest() {
        engine::SceneLoader::LoadSceneFromText(kDropdown, "dropdown.json");
        dropdown = world.engine().Find("/Canvas/Dropdown")->GetComponent<Dropdown>();
        // The listener is in place before the first frame, so a notification sent during start-up
        // would be recorded too. Tests that expect an empty list therefore also show that the
        // initial value is not announced.
        dropdown->onValueChanged->AddListener([this](int v) { changes.push_back(v); });
        world.RunFrame();
    }
    // An object under the dropdown, active or not.
    GameObject& At(const std::string& path) { return dropdown->transform().Find(path)->gameObject(); }
    GameObject& Template() { return dropdown->templateRect->gameObject(); }
    std::string Caption() { return dropdown->captionText->text; }
    // Takes the handler interface, so the same helper clicks both the dropdown and an item of its
    // list. The event data is left at its defaults.
    static void Click(engine::IPointerClickHandler& target) {
        PointerEventData e;
        target.OnPointerClick(e);
    }
    static std::string LabelOf(GameObject& item) {
        return item.transform().Find("Item Label")->gameObject().GetComponent<engine::Text>()->text;
    }
};

TEST_F(DropdownTest, StartsHiddenShowingTheChosenOption) {
    EXPECT_FALSE(Template().activeSelf()) << "the template is hidden at start";
    EXPECT_EQ(dropdown->value(), 1);
    // The scene sets value 1, and options count from zero, so the caption is the second text.
    EXPECT_EQ(Caption(), "Green");
    EXPECT_FALSE(dropdown->IsExpanded());
}

TEST_F(DropdownTest, ClickShowsOneItemAnOptionBuiltFromTheTemplate) {
    Click(*dropdown);
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_TRUE(Template().activeSelf());
    const auto items = dropdown->Items();
    // An assertion that stops the test, because the loop below uses the item count to index the
    // three texts.
    ASSERT_EQ(items.size(), 3u);
    const char* texts[] = {"Red", "Green", "Blue"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(LabelOf(*items[i]), texts[i]);
        EXPECT_EQ(items[i]->name(), "Item " + std::to_string(i) + ": " + texts[i]);
        EXPECT_EQ(items[i]->transform().Find("Item Label")->gameObject().GetComponent<engine::Text>()->fontSize(), 22)
            << "the label's settings are copied";
        EXPECT_EQ(items[i]->GetComponent<engine::Image>()->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}))
            << "so is the item's background";
        const auto& rect = static_cast<RectTransform&>(items[i]->transform());
        // Items are 20 high and hang from the top of the content, so their positions are 0, -20
        // and -40.
        EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -20.0f * static_cast<float>(i)) << "one below the other";
        EXPECT_TRUE(items[i]->activeInHierarchy());
    }
    auto* item = &At("Template/Viewport/Content/Item");
    EXPECT_FALSE(item && item->activeSelf()) << "the template's own item is not shown";
    auto& content = static_cast<RectTransform&>(At("Template/Viewport/Content").transform());
    // The content was 20 high for one item. Three items need 3 * 20 = 60.
    EXPECT_FLOAT_EQ(content.sizeDelta().y, 60) << "the content holds the three items";
}

TEST_F(DropdownTest, ChoosingAnItemSetsTheValueAndHidesTheList) {
    Click(*dropdown);
    GameObject* blue = dropdown->Items().at(2);
    // The choice goes through the component on the built item, not through SetValue(), so this
    // covers the path from item to dropdown.
    Click(*blue->GetComponent<DropdownItem>());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(Caption(), "Blue");
    // One entry means that a choice notifies once, with the new index.
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_FALSE(Template().activeSelf());
    // The list counts as closed at once, but the children are counted after a frame, when the
    // built items have been removed.
    world.RunFrame();
    EXPECT_TRUE(At("Template/Viewport/Content").transform().childCount() == 1)
        << "the built items are gone, the template's item stays";
    auto& content = static_cast<RectTransform&>(At("Template/Viewport/Content").transform());
    EXPECT_FLOAT_EQ(content.sizeDelta().y, 20) << "the content has its size back";
    Click(*dropdown);
    EXPECT_EQ(dropdown->Items().size(), 3u) << "and the list opens again";
}

TEST_F(DropdownTest, ChoosingTheSameOptionOrClickingAgainChangesNothing) {
    Click(*dropdown);
    // Index 1 is already the value. Choosing it must still close the list, but without a
    // notification.
    Click(*dropdown->Items().at(1)->GetComponent<DropdownItem>());
    EXPECT_TRUE(changes.empty()) << "the value did not change";
    EXPECT_FALSE(dropdown->IsExpanded());
    Click(*dropdown);
    Click(*dropdown);
    EXPECT_FALSE(dropdown->IsExpanded()) << "a second click closes the list";
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, NotInteractableDoesNotOpen) {
    // The flag is checked through a click because that is what opens the list. Items() must stay
    // empty, so nothing is built either.
    dropdown->interactable = false;
    Click(*dropdown);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(dropdown->Items().empty());
}

TEST_F(DropdownTest, ValueIsClampedAndNotifiedOnlyWhenItChanges) {
    const struct {
        int set;
        int expected;
    } cases[] = {{7, 2}, {2, 2}, {-3, 0}, {1, 1}};
    // The order of the cases matters, since each starts from the value the last one left. From 1,
    // setting 7 clamps to 2 and notifies; 2 changes nothing; -3 clamps to 0 and notifies; 1
    // notifies. That leaves 2, 0, 1.
    for (const auto& c : cases) {
        dropdown->SetValue(c.set);
        EXPECT_EQ(dropdown->value(), c.expected) << c.set;
    }
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 1}));
    // The value moves from 1 to 0 and the caption follows, while the list of changes stays at
    // three.
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(Caption(), "Red");
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(DropdownTest, OptionsFromCode) {
    // With no options left the value is 0 although no option 0 exists, and the caption is empty.
    // Adding options then shows the first one without a call to SetValue().
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(Caption(), "");
    dropdown->AddOptions(std::vector<std::string>{"One", "Two"});
    EXPECT_EQ(Caption(), "One");
    // Writing to the option directly goes through no method of the dropdown, so
    // RefreshShownValue() is called to bring the caption up to date.
    dropdown->options[0].text = "Uno";
    dropdown->RefreshShownValue();
    EXPECT_EQ(Caption(), "Uno");
    Click(*dropdown);
    ASSERT_EQ(dropdown->Items().size(), 2u);
    EXPECT_EQ(LabelOf(*dropdown->Items()[1]), "Two");
}

TEST_F(DropdownTest, MissingTemplateIsLoggedAndNothingOpens) {
    dropdown->templateRect = nullptr;
    Click(*dropdown);
    EXPECT_FALSE(dropdown->IsExpanded());
    // Stops the test unless there is exactly one error, which keeps the access to errors[0] in
    // range.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("template"), std::string::npos) << errors[0];
}

TEST_F(DropdownTest, DeactivatingOrDestroyingTheDropdownClosesItsList) {
    Click(*dropdown);
    // Deactivation closes the list at once; the built items are counted after the next frame,
    // which leaves the template's own item.
    dropdown->gameObject().SetActive(false);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_FALSE(Template().activeSelf());
    world.RunFrame();
    EXPECT_EQ(At("Template/Viewport/Content").transform().childCount(), 1);
    dropdown->gameObject().SetActive(true);
    // Opened again so that the destruction below happens while built items exist.
    Click(*dropdown);
    ASSERT_TRUE(dropdown->IsExpanded());
    world.engine().Destroy(dropdown->gameObject());
    world.RunFrame();
    // Looked up by path, because the component that the dropdown pointer refers to has been
    // destroyed by now.
    EXPECT_EQ(world.engine().Find("/Canvas/Dropdown"), nullptr);
    EXPECT_TRUE(exceptions.empty());
}

TEST(DropdownScene, BadFieldsAreNamed) {
    World world;
    // Each row pairs a fields object with text the report must contain. Entries count from zero,
    // so the number 3 is entry 1, and a single option makes 0 the only valid value.
    const engine::testing::RejectedFields bad[] = {{R"({"options": "Red"})", "list of option texts"},
               {R"({"options": ["Red", 3]})", "entry 1"},
               {R"({"options": ["Red"], "value": 1})", "no option 1"},
               {R"({"template": {"ref": "Nowhere"}})", "Nowhere"},
               {R"({"colour": 1})", "colour"}};
    engine::testing::ExpectFieldsRejected("Dropdown", bad);
}

}  // namespace
