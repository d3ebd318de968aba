#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Engine.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/SceneLoader.h"
#include "engine/testing/World.h"

using engine::testing::World;
using Log = std::vector<std::string>;

namespace {

class PrefabLog : public engine::Behaviour {
public:
    std::string TypeName() const override { return "PrefabTest.Log"; }
    Log entries;
};

// Records Awake and Start into the log of its own instance; `face` points into the same instance.
class Card : public engine::Behaviour {
public:
    std::string TypeName() const override { return "PrefabTest.Card"; }
    engine::Handle<PrefabLog> log;
    engine::Handle<engine::GameObject> face;
    int value = 0;

protected:
    void Awake() override { log->entries.push_back("Awake " + face->name()); }
    void Start() override { log->entries.push_back("Start"); }
};

const bool registered = [] {
    engine::ComponentRegistry::Register<PrefabLog>("PrefabTest.Log");
    engine::ComponentRegistry::Register<Card>("PrefabTest.Card", [](Card& c, engine::FieldReader& f) {
        f.ReadRef("log", c.log);
        f.ReadRef("face", c.face);
        f.Read("value", c.value);
    });
    return true;
}();

const char* kCard = R"({"prefab": {
  "name": "Card", "rect": {"sizeDelta": [80, 120]},
  "components": [
    {"type": "PrefabTest.Log"},
    {"type": "PrefabTest.Card", "fields": {"log": {"ref": "Card"}, "face": {"ref": "Card/Face"}, "value": 3}}],
  "children": [{"name": "Face"}]}})";

}  // namespace

TEST(Prefab, InstantiatedTwiceGivesTwoIndependentTrees) {
    World world;
    const auto prefab = engine::Prefab::FromText(kCard, "card.json");
    EXPECT_EQ(prefab.name(), "Card");
    EXPECT_EQ(world.engine().ObjectCount(), 0u);

    auto& a = engine::Instantiate(prefab);
    auto& b = engine::Instantiate(prefab);
    EXPECT_EQ(world.engine().ObjectCount(), 4u);
    EXPECT_NE(&a, &b);
    auto* cardA = a.GetComponent<Card>();
    auto* cardB = b.GetComponent<Card>();
    ASSERT_TRUE(cardA && cardB);
    EXPECT_EQ(cardA->face.Raw(), &a.transform().Find("Face")->gameObject());
    EXPECT_EQ(cardB->face.Raw(), &b.transform().Find("Face")->gameObject());
    EXPECT_EQ(cardA->log.Raw(), a.GetComponent<PrefabLog>());
    EXPECT_EQ(cardB->value, 3);

    cardA->value = 9;
    a.transform().Find("Face")->gameObject().SetName("Changed");
    world.engine().DestroyImmediate(a);
    EXPECT_EQ(world.engine().ObjectCount(), 2u);
    EXPECT_EQ(cardB->value, 3);
    EXPECT_TRUE(cardB->face);
    EXPECT_EQ(cardB->face->name(), "Face");

    auto& c = prefab.Instantiate();  // the template is untouched by changes to an instance
    EXPECT_EQ(c.GetComponent<Card>()->value, 3);
    EXPECT_TRUE(c.transform().Find("Face"));
}

TEST(Prefab, AwakeRunsAtOnceUnderAnActiveParentStartInTheNextFrame) {
    World world;
    const auto prefab = engine::Prefab::FromText(kCard);
    auto& hand = world.engine().CreateGameObject("Hand");
    auto& card = prefab.Instantiate(&hand.transform());
    EXPECT_EQ(&card.transform().parent()->gameObject(), &hand);
    auto& log = card.GetComponent<PrefabLog>()->entries;
    EXPECT_EQ(log, (Log{"Awake Face"}));
    world.RunFrame();
    EXPECT_EQ(log, (Log{"Awake Face", "Start"}));
}

TEST(Prefab, UnderAnInactiveParentAwakeWaitsForActivation) {
    World world;
    const auto prefab = engine::Prefab::FromText(kCard);
    auto& hidden = world.engine().CreateGameObject("Hidden");
    hidden.SetActive(false);
    auto& card = prefab.Instantiate(&hidden.transform());
    auto& log = card.GetComponent<PrefabLog>()->entries;
    world.RunFrame();
    EXPECT_TRUE(log.empty());
    hidden.SetActive(true);
    EXPECT_EQ(log, (Log{"Awake Face"}));
}

TEST(Prefab, MalformedTemplateIsRefusedWhenReadAndBuildsNothing) {
    World world;
    world.engine().CreateGameObject("Existing");
    const struct {
        const char* text;
        const char* location;
    } cases[] = {
        {R"({"prefab": {"name": "Card", "components": [{"type": "PrefabTest.Card",
             "fields": {"face": {"ref": "Card/Back"}}}]}})",
         "/prefab/components/0/fields/face"},
        {R"({"prefab": {"name": "Card", "components": [{"type": "PrefabTest.Card", "fields": {"value": 1.5}}]}})",
         "/prefab/components/0/fields/value"},
        {R"({"objects": [{"name": "Card"}]})", ""},
        {R"({"prefab": {"name": "Card"}, "extra": 1})", "/extra"},
    };
    for (auto& c : cases) {
        try {
            engine::Prefab::FromText(c.text, "bad.json");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.location(), c.location) << e.what();
        }
        EXPECT_EQ(world.engine().ObjectCount(), 1u);
    }
}

TEST(Prefab, DeepOrUnreadableValuesAreRefusedWithTheirPlace) {
    World world;
    const std::string fieldsAt = R"({"prefab": {"name": "Card", "components": [{"type": "PrefabTest.Card", "fields": {"value": )";
    const struct {
        std::string text;
        std::string location;
        const char* reason;
    } cases[] = {
        // Five levels lead to the field's value; the bracket opening level 513 is refused.
        {fieldsAt + std::string(100000, '[') + std::string(100000, ']') + "}}]}}",
         "1:" + std::to_string(fieldsAt.size() + 512 - 5 + 1), "nested deeper than 512 levels"},
        {fieldsAt + "-1e400}}]}}", "1:" + std::to_string(fieldsAt.size() + 1), "number overflow parsing '-1e400'"},
    };
    for (auto& c : cases) {
        try {
            engine::Prefab::FromText(c.text, "deep.json");
            ADD_FAILURE() << "accepted " << c.reason;
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.location(), c.location) << e.what();
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(world.engine().ObjectCount(), 0u);
}

TEST(Prefab, ReadsFromFile) {
    World world;
    const auto path = world.root().Write("prefabs/card.json", kCard);
    const auto prefab = engine::Prefab::FromFile(path.string());
    EXPECT_EQ(prefab.source(), path.string());
    EXPECT_EQ(prefab.Instantiate().transform().childCount(), 1);
}
