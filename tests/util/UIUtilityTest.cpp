// Cloning UI templates: from the application's built-in resources and from prefab assets, always at
// scale 1 and local z 0 with the template's x and y.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/assets/SceneLoader.h"
#include "engine/ui/Text.h"
#include "engine/testing/World.h"
#include "util/UIUtility.h"

using engine::GameObject;

namespace {

const char* kToast = R"({"prefab": {
  "name": "Toast", "position": [12, -7, 40], "scale": [2, 2, 2], "layer": 3,
  "components": [{"type": "Text", "fields": {"text": "saved"}}]}})";

class UIUtilityTest : public ::testing::Test {
protected:
    engine::testing::World world;
    GameObject& parent = GameObject::CreateUI("Panel");

    static void WriteResource(const std::string& name, const std::string& text) {
        const std::filesystem::path path = std::filesystem::path(engine::Application::resourcesPath()) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static void ExpectPlaced(const GameObject& clone) {
        EXPECT_EQ(clone.transform().localPosition, (engine::Vector3{12, -7, 0}));
        EXPECT_EQ(clone.transform().localScale, engine::Vector3::one());
    }
};

TEST_F(UIUtilityTest, LoadPrefabClonesTheBuiltInTemplateUnderTheParentAtZZeroAndScaleOne) {
    WriteResource("UI/Toast.prefab", kToast);
    GameObject& toast = UIUtility::LoadPrefab("UI/Toast", &parent.transform());
    EXPECT_EQ(toast.name(), "Toast");
    EXPECT_EQ(toast.transform().parent(), &parent.transform());
    ExpectPlaced(toast);
    EXPECT_EQ(toast.layer, 3) << "LoadPrefab keeps the template's layer";
    engine::Text* text = UIUtility::LoadPrefab<engine::Text>("UI/Toast", &parent.transform());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "saved");
    EXPECT_EQ(parent.transform().children().size(), 2u);
}

TEST_F(UIUtilityTest, LoadPrefabOfAMissingOrBrokenResourceFailsAndCreatesNothing) {
    const std::size_t before = world.engine().ObjectCount();
    try {
        UIUtility::LoadPrefab("UI/Nowhere", &parent.transform());
        FAIL() << "a missing resource was loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("UI/Nowhere"), std::string::npos);
    }
    WriteResource("UI/Broken.json", R"({"prefab": {"components": []}})");
    try {
        UIUtility::LoadPrefab("UI/Broken", &parent.transform());
        FAIL() << "a broken resource was loaded";
    } catch (const engine::SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("UI/Broken"), std::string::npos) << e.what();
    }
    EXPECT_EQ(world.engine().ObjectCount(), before);
}

TEST_F(UIUtilityTest, AddChildClonesUnderTheParentOnItsLayer) {
    parent.layer = 5;
    const engine::Prefab prefab = engine::Prefab::FromText(kToast);
    auto& asset = world.engine().AddAsset(std::make_unique<engine::PrefabAsset>(prefab));
    for (GameObject* clone : {UIUtility::AddChild(parent, &asset), UIUtility::AddChild(parent, &prefab)}) {
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->transform().parent(), &parent.transform());
        EXPECT_EQ(clone->layer, 5);
        ExpectPlaced(*clone);
    }
}

TEST_F(UIUtilityTest, AddChildWithoutATemplateReturnsNoneAndChangesNothing) {
    const std::size_t before = world.engine().ObjectCount();
    EXPECT_EQ(UIUtility::AddChild(parent, static_cast<const engine::PrefabAsset*>(nullptr)), nullptr);
    EXPECT_EQ(UIUtility::AddChild(parent, static_cast<const engine::Prefab*>(nullptr)), nullptr);
    EXPECT_EQ(world.engine().ObjectCount(), before);
    EXPECT_TRUE(parent.transform().children().empty());
}

}  // namespace

namespace {

TEST_F(UIUtilityTest, AddChildClonesALiveObjectAsItIsNow) {
    parent.layer = 6;
    GameObject& live = engine::Prefab::FromText(kToast).Instantiate();
    live.GetComponent<engine::Text>()->text = "changed";
    GameObject* clone = UIUtility::AddChild(parent, &live);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, &live);
    EXPECT_EQ(clone->transform().parent(), &parent.transform());
    EXPECT_EQ(clone->layer, 6);
    ExpectPlaced(*clone);
    ASSERT_NE(clone->GetComponent<engine::Text>(), nullptr);
    EXPECT_EQ(clone->GetComponent<engine::Text>()->text, "changed");
    EXPECT_EQ(live.transform().localScale, (engine::Vector3{2, 2, 2})) << "the template is left alone";
    EXPECT_EQ(UIUtility::AddChild(parent, static_cast<const GameObject*>(nullptr)), nullptr);
}

}  // namespace
