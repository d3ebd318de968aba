// Animator controllers packed into a bundle by the packer: the bundle's prefab names the controller,
// which plays once loaded; a controller the engine would refuse stops the pack.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/RectTransform.h"
#include "engine/testing/World.h"
#include "engine/ui/Image.h"
#include "tests/tools/pack/PackFixture.h"

namespace fs = std::filesystem;

namespace {

using thistle::testing::PackFixture;

constexpr const char* kCardModule = R"({
  "module": "hall",
  "scriptBundles": [{"bundle": "lua.abpack", "folder": "lua"}],
  "bundles": [
    {"name": "ui/card.abpack",
     "assets": [{"name": "Card", "type": "prefab", "file": "ui/Card.json"},
                {"name": "anim/Card.json", "type": "controller", "file": "anim/card.json"}]}]
})";

constexpr const char* kCard = R"({"prefab": {"name": "Card", "rect": true,
  "components": [{"type": "Animator", "fields": {"controller": "anim/card.json", "speed": 0}}],
  "children": [{"name": "Face", "rect": true, "components": [{"type": "Image"}]}]}})";

constexpr const char* kController = R"({"parameters": {"Speed": 1},
  "states": [{"name": "Idle"}, {"name": "Rub", "clip": "rub", "speedParameter": "Speed"}],
  "clips": [{"name": "rub", "length": 1, "curves": [
    {"path": "Face", "property": "anchoredPosition.y", "keys": [[0, 0], [1, 300]]},
    {"path": "Face", "property": "color.a", "keys": [[0, 1], [1, 0]]}]}]})";

class ControllerBundle : public PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        Dir().Write("src/ui/Card.json", kCard);
        Dir().Write("src/anim/card.json", kController);
    }
};

TEST_F(ControllerBundle, APackedPrefabPlaysTheControllerItNames) {
    Pack(kCardModule).WriteTo(Out(), std::nullopt);
    engine::testing::World world;
    engine::HeadlessRunner clock{world.engine(), 0.125};
    auto bundle = engine::AssetBundle::LoadFromMemory(Descrambled(Read(Out() / "ui/card.abpack")));
    ASSERT_TRUE(bundle);
    auto* controller = bundle->LoadAsset<engine::AnimatorController>("anim/card.json", engine::AssetType::Controller);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->name(), "anim/card.json");
    EXPECT_EQ(controller->states().size(), 2u);
    EXPECT_EQ(bundle->LoadAsset("anim/card.json", engine::AssetType::Prefab), nullptr) << "asked as the wrong type";

    auto& card = bundle->LoadAsset<engine::PrefabAsset>("Card", engine::AssetType::Prefab)->Instantiate();
    auto* animator = card.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->runtimeAnimatorController(), controller);
    animator->Play("Rub", 0.25);
    clock.RunFrames(3);  // manual mode: the pose stays where it was put
    auto& face = card.transform().Find("Face")->gameObject();
    EXPECT_FLOAT_EQ(static_cast<engine::RectTransform&>(face.transform()).anchoredPosition().y, 75);
    EXPECT_FLOAT_EQ(face.GetComponent<engine::Image>()->color.a, 0.75f);

    animator->SetSpeed(1);
    animator->SetFloat("Speed", -2);
    animator->Play("Rub");
    clock.RunFrames(2);  // from 0.25 back by a quarter a frame, holding at 0
    EXPECT_EQ(animator->normalizedTime(), 0);
    EXPECT_FLOAT_EQ(static_cast<engine::RectTransform&>(face.transform()).anchoredPosition().y, 0);
}

TEST_F(ControllerBundle, AControllerTheEngineWouldRefuseStopsThePackNamingItsFile) {
    Dir().Write("src/anim/card.json", R"({"states": [{"name": "Rub", "clip": "peel"}]})");
    try {
        Pack(kCardModule).WriteTo(Out(), std::nullopt);
        FAIL() << "a controller naming a missing clip was packed";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("anim/card.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("no clip named 'peel'"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(Out()));
}

}  // namespace
