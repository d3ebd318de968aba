// Cloning a live object tree: everything the tree holds is copied, references inside it lead to the
// clone, references outside stay, the clone's lifecycle runs as for a prefab instance, and a tree that
// cannot be cloned whole is refused before anything is made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Instantiate.h"
#include "engine/core/RectTransform.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using engine::GameObject;
using engine::testing::World;

namespace {

using Log = std::vector<std::string>;
Log* gLog = nullptr;

// Records its lifecycle, with the field it had at Awake, and refers to another object.
class Recorder : public engine::Behaviour {
public:
    std::string TypeName() const override { return "InstantiateTest.Recorder"; }
    std::string tag;
    engine::Handle<GameObject> other;

protected:
    void Awake() override { Record("Awake " + tag); }
    void OnEnable() override { Record("OnEnable " + tag); }
    void Start() override { Record("Start " + tag); }

private:
    void Record(const std::string& what) {
        if (gLog) gLog->push_back(what + " on " + gameObject().name());
    }
};

// A type without a copier.
class Uncopied : public engine::Behaviour {
public:
    std::string TypeName() const override { return "InstantiateTest.Uncopied"; }
};

class Failing : public engine::Behaviour {
public:
    std::string TypeName() const override { return "InstantiateTest.Failing"; }
};

const bool registered = [] {
    engine::ComponentRegistry::Register<Recorder>(
        "InstantiateTest.Recorder",
        [](Recorder& r, engine::FieldReader& f) {
            f.Read("tag", r.tag);
            f.ReadRef("other", r.other);
        },
        [](const Recorder& from, Recorder& to, const engine::CloneMap& map) {
            to.tag = from.tag;
            to.other = map.Map(from.other);
        });
    engine::ComponentRegistry::Register<Uncopied>("InstantiateTest.Uncopied");
    engine::ComponentRegistry::Register<Failing>(
        "InstantiateTest.Failing", nullptr,
        [](const Failing&, Failing&, const engine::CloneMap&) { throw std::runtime_error("the copy failed"); });
    return true;
}();

// A panel with controls whose references point inside the panel, and one (the button's target
// graphic) to an image outside it.
const char* kScene = R"({"objects": [
  {"name": "Outside", "rect": true, "components": [{"type": "Image", "fields": {"color": [0, 1, 0, 1]}}]},
  {"name": "Panel", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                             "anchoredPosition": [15, -25], "sizeDelta": [300, 200]},
   "position": [0, 0, 7], "scale": [2, 2, 1], "layer": 4,
   "components": [
     {"type": "CanvasGroup", "fields": {"alpha": 0.5, "blocksRaycasts": false}},
     {"type": "ScrollRect", "fields": {"content": {"ref": "Panel/Content"}, "horizontal": false,
                                       "elasticity": 0.3}},
     {"type": "InstantiateTest.Recorder", "fields": {"tag": "panel", "other": {"ref": "Panel/Content/Label"}}}],
   "children": [
     {"name": "Content", "rect": {"sizeDelta": [300, 900]},
      "components": [{"type": "Image", "fields": {"color": [1, 0, 0, 0.5], "raycastTarget": false}}],
      "children": [
        {"name": "Label", "rect": true,
         "components": [{"type": "Text", "fields": {"text": "hello", "fontSize": 22, "alignment": "MiddleCenter"}}]},
        {"name": "Go", "rect": true,
         "components": [{"type": "Image"},
                        {"type": "Button", "fields": {"targetGraphic": {"ref": "Outside"}, "interactable": false}}]},
        {"name": "Check", "rect": true,
         "components": [{"type": "Image"}, {"type": "Toggle", "fields": {"graphic": {"ref": "Panel/Content/Check"},
                                                                         "isOn": false}}]},
        {"name": "Hidden", "active": false, "rect": true,
         "components": [{"type": "InstantiateTest.Recorder", "fields": {"tag": "hidden"}}]}]}]}]})";

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLog = &log;
        engine::SceneLoader::LoadSceneFromText(kScene);
        panel = world.engine().Find("Panel");
        ASSERT_NE(panel, nullptr);
        world.RunFrame();
        log.clear();
    }
    void TearDown() override { gLog = nullptr; }

    GameObject& Child(GameObject& root, const std::string& path) { return root.transform().Find(path)->gameObject(); }

    World world;
    Log log;
    GameObject* panel = nullptr;
};

TEST_F(InstantiateTest, TheCloneHasTheTreesNamesFlagsPlacesAndFields) {
    // Values changed at run time are what the clone gets, not the file's.
    Child(*panel, "Content/Label").GetComponent<engine::Text>()->text = "changed at run time";
    GameObject& parent = GameObject::CreateUI("Parent");
    GameObject& clone = engine::Instantiate(*panel, &parent.transform());

    EXPECT_EQ(clone.name(), "Panel");
    EXPECT_EQ(clone.transform().parent(), &parent.transform());
    EXPECT_EQ(clone.layer, 4);
    auto& rect = static_cast<engine::RectTransform&>(clone.transform());
    EXPECT_EQ(rect.anchorMin(), (engine::Vector2{0, 1}));
    EXPECT_EQ(rect.pivot(), (engine::Vector2{0, 1}));
    EXPECT_EQ(rect.anchoredPosition3D(), (engine::Vector3{15, -25, 7}));
    EXPECT_EQ(rect.sizeDelta(), (engine::Vector2{300, 200}));
    EXPECT_EQ(rect.localScale, (engine::Vector3{2, 2, 1}));

    std::vector<std::string> names;
    for (auto* t : Child(clone, "Content").transform().children()) names.push_back(t->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Label", "Go", "Check", "Hidden"}));
    EXPECT_FALSE(Child(clone, "Content/Hidden").activeSelf());
    EXPECT_EQ(static_cast<engine::RectTransform&>(Child(clone, "Content").transform()).sizeDelta(),
              (engine::Vector2{300, 900}));

    auto* group = clone.GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FALSE(group->blocksRaycasts);
    auto* content = Child(clone, "Content").GetComponent<engine::Image>();
    EXPECT_EQ(content->color, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(content->raycastTarget);
    auto* label = Child(clone, "Content/Label").GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "changed at run time");
    EXPECT_EQ(label->fontSize(), 22);
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_FALSE(Child(clone, "Content/Go").GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(Child(clone, "Content/Check").GetComponent<engine::Toggle>()->isOn());
    auto* scroll = clone.GetComponent<engine::ScrollRect>();
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_FLOAT_EQ(scroll->elasticity(), 0.3f);

    // The clone is its own: changing it leaves the original alone.
    label->text = "clone";
    EXPECT_EQ(Child(*panel, "Content/Label").GetComponent<engine::Text>()->text, "changed at run time");
}

TEST_F(InstantiateTest, ReferencesInsideTheTreeLeadToTheCloneAndOutsideOnesStay) {
    GameObject& clone = engine::Instantiate(*panel);
    EXPECT_EQ(clone.transform().parent(), nullptr);
    EXPECT_EQ(clone.GetComponent<engine::ScrollRect>()->content.TryGet(), &Child(clone, "Content").transform());
    EXPECT_EQ(clone.GetComponent<Recorder>()->other.TryGet(), &Child(clone, "Content/Label"));
    auto* toggle = Child(clone, "Content/Check").GetComponent<engine::Toggle>();
    EXPECT_EQ(toggle->graphic.TryGet(), Child(clone, "Content/Check").GetComponent<engine::Image>());
    GameObject* outside = world.engine().Find("Outside");
    EXPECT_EQ(Child(clone, "Content/Go").GetComponent<engine::Button>()->targetGraphic(),
              outside->GetComponent<engine::Image>());
    // The original's references are untouched.
    EXPECT_EQ(panel->GetComponent<engine::ScrollRect>()->content.TryGet(), &Child(*panel, "Content").transform());
}

TEST_F(InstantiateTest, AwakeAndOnEnableRunOnTheActiveCloneWithItsFieldsAndStartInTheNextFrame) {
    engine::Instantiate(*panel);
    EXPECT_EQ(log, (Log{"Awake panel on Panel", "OnEnable panel on Panel"}))
        << "the inactive object's recorder waits until it is activated";
    log.clear();
    world.RunFrame();
    EXPECT_EQ(log, (Log{"Start panel on Panel"}));

    // An inactive original gives an inactive clone, which wakes when activated.
    log.clear();
    panel->SetActive(false);
    GameObject& sleeping = engine::Instantiate(*panel);
    EXPECT_TRUE(log.empty());
    sleeping.SetActive(true);
    EXPECT_EQ(log, (Log{"Awake panel on Panel", "OnEnable panel on Panel"}));
}

TEST_F(InstantiateTest, AComponentClonesItsObjectAndGivesTheClonesCounterpart) {
    auto* original = Child(*panel, "Content/Check").GetComponent<engine::Toggle>();
    engine::Toggle& clone = engine::Instantiate(*original);
    EXPECT_NE(&clone, original);
    EXPECT_EQ(clone.gameObject().name(), "Check");
    EXPECT_EQ(clone.graphic.TryGet(), clone.gameObject().GetComponent<engine::Image>());
    engine::Transform& t = engine::Instantiate(panel->transform());
    EXPECT_EQ(t.gameObject().name(), "Panel");
}

TEST_F(InstantiateTest, ATreeThatCannotBeClonedWholeIsRefusedAndNothingIsMade) {
    struct Case {
        const char* type;
        const char* expected;
    } cases[] = {{"InstantiateTest.Uncopied", "'InstantiateTest.Uncopied' registers no copier"},
                 {"InstantiateTest.Failing", "the copy failed"}};
    for (const Case& c : cases) {
        GameObject& leaf = Child(*panel, "Content/Label");
        auto& added = leaf.AddComponent(engine::ComponentRegistry::Get(c.type).make());
        log.clear();
        const std::size_t before = world.engine().ObjectCount();
        try {
            engine::Instantiate(*panel);
            ADD_FAILURE() << c.type << " was cloned";
        } catch (const engine::CloneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Label"), std::string::npos) << e.what();
        }
        EXPECT_EQ(world.engine().ObjectCount(), before) << c.type;
        EXPECT_TRUE(log.empty()) << "no lifecycle call ran for a refused clone";
        world.engine().DestroyImmediate(added);
    }
    // Once the tree is clonable again, it clones.
    EXPECT_NO_THROW(engine::Instantiate(*panel));
}

TEST_F(InstantiateTest, AnUnregisteredComponentTypeIsRefusedByName) {
    class Local : public engine::Behaviour {
    public:
        std::string TypeName() const override { return "InstantiateTest.Local"; }
    };
    panel->AddComponent<Local>();
    try {
        engine::Instantiate(*panel);
        FAIL() << "an unregistered type was cloned";
    } catch (const engine::CloneError& e) {
        EXPECT_NE(std::string(e.what()).find("InstantiateTest.Local is not a registered component type"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(InstantiateTest, ADisabledBehaviourStaysDisabledOnTheClone) {
    panel->GetComponent<Recorder>()->SetEnabled(false);
    GameObject& clone = engine::Instantiate(*panel);
    EXPECT_FALSE(clone.GetComponent<Recorder>()->enabled());
    EXPECT_EQ(log, (Log{"Awake panel on Panel"}));
}

}  // namespace
