// Effective alpha and input flags of nested canvas groups.

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/core/Engine.h"
#include "engine/assets/SceneLoader.h"
#include "engine/testing/World.h"

namespace {

// Outer (alpha 0.5, not interactable) > Middle (alpha 0.5, lets hits through) > Own (ignores its
// parents, alpha 0.8) > Leaf (no group).
const char* kGroups = R"({"objects": [{"name": "Outer", "rect": true,
  "components": [{"type": "CanvasGroup", "fields": {"alpha": 0.5, "interactable": false}}],
  "children": [{"name": "Middle", "rect": true,
    "components": [{"type": "CanvasGroup", "fields": {"alpha": 0.5, "blocksRaycasts": false}}],
    "children": [{"name": "Own", "rect": true,
      "components": [{"type": "CanvasGroup", "fields": {"alpha": 0.8, "ignoreParentGroups": true}}],
      "children": [{"name": "Leaf", "rect": true}]}]}]}]})";

// Alpha is multiplied along the chain of parents, and a flag holds only if no group on the way
// clears it. Middle gets 0.5 x 0.5 = 0.25 and is not interactable because of Outer. Own cuts the
// chain, so only its own 0.8 and flags count, and Leaf takes them over from it.
TEST(CanvasGroup, EffectiveValuesCombineUpToAGroupThatIgnoresItsParents) {
    engine::testing::World world;
    engine::SceneLoader::LoadSceneFromText(kGroups, "groups.json");
    auto& outer = world.engine().Find("Outer")->transform();
    auto& middle = *outer.Find("Middle");
    auto& own = *middle.Find("Own");
    auto& leaf = *own.Find("Leaf");
    const struct {
        const engine::Transform* at;
        float alpha;
        bool interactable, blocks;
    } cases[] = {
        {&outer, 0.5f, false, true},
        {&middle, 0.25f, false, false},
        {&own, 0.8f, true, true},
        {&leaf, 0.8f, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(engine::CanvasGroup::GetInheritedAlpha(*c.at), c.alpha) << c.at->name();
        EXPECT_EQ(engine::CanvasGroup::IsInteractable(*c.at), c.interactable) << c.at->name();
        EXPECT_EQ(engine::CanvasGroup::BlocksRaycasts(*c.at), c.blocks) << c.at->name();
    }
    // With Middle's group off, the search passes on to Outer, whose alpha is 0.5. Hits are blocked
    // again, because Middle's group was the one letting them through.
    middle.gameObject().GetComponent<engine::CanvasGroup>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::GetInheritedAlpha(middle), 0.5f) << "a disabled group counts for nothing";
    EXPECT_TRUE(engine::CanvasGroup::BlocksRaycasts(middle));
}

// The two ways in differ on purpose of the check: SetAlpha moves a value outside 0 to 1 to the
// nearer end, while the scene loader rejects the file.
TEST(CanvasGroup, AlphaIsClampedAndABadAlphaInAFileIsRefused) {
    engine::testing::World world;
    auto& group = world.engine().CreateGameObject("G", nullptr, true).AddComponent<engine::CanvasGroup>();
    group.SetAlpha(2);
    EXPECT_EQ(group.alpha(), 1);
    group.SetAlpha(-1);
    EXPECT_EQ(group.alpha(), 0);
    try {
        engine::SceneLoader::LoadSceneFromText(
            R"({"objects": [{"name": "G", "components": [{"type": "CanvasGroup", "fields": {"alpha": 1.2}}]}]})", "g.json");
        ADD_FAILURE() << "accepted an alpha of 1.2";
    } catch (const engine::SceneError& e) {
        // The location is a path through the JSON with indices counted from 0, so it leads to the
        // exact field.
        EXPECT_EQ(e.location(), "/objects/0/components/0/fields/alpha");
        EXPECT_NE(e.reason().find("from 0 to 1"), std::string::npos) << e.what();
    }
}

}  // namespace
