#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/io/ZipWriter.h"
#include "engine/testing/World.h"

using engine::Application;
using engine::Resources;
using engine::RuntimePlatform;

namespace {

// Writes `files` (name relative to the resources folder, content) where the platform packs them: the
// package zip's "assets/Resources/" on Android, the resources folder elsewhere.
void Pack(const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string folder = Application::resourcesPath();
    if (Application::platform() == RuntimePlatform::Android) {
        engine::ZipWriter writer;
        writer.Add("assets/bin/Data/settings", std::string_view("x"));
        for (auto& [name, content] : files) writer.Add("assets/Resources/" + name, std::string_view(content));
        std::filesystem::create_directories(std::filesystem::path(Application::dataPath()).parent_path());
        writer.Save(Application::dataPath());
        return;
    }
    for (auto& [name, content] : files) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
}

class ResourcesTest : public ::testing::TestWithParam<RuntimePlatform> {};

TEST_P(ResourcesTest, TextResourcesAreReadFromThePlatformsPackagedFolder) {
    engine::testing::World world(GetParam());
    Pack({{"version.txt", "1.4.2"}, {"channel.txt", "official\n"}, {"config/servers.json", "{}"}});
    EXPECT_EQ(Resources::LoadText("version"), "1.4.2");
    EXPECT_EQ(Resources::LoadText("channel"), "official\n");
    EXPECT_EQ(Resources::LoadText("config/servers"), "{}");
    EXPECT_EQ(Resources::LoadText("absent"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("version.txt"), std::nullopt);  // named without the extension
    for (const char* unsafe : {"../version", "/version", "a\\version", ""})
        EXPECT_EQ(Resources::LoadText(unsafe), std::nullopt) << unsafe;
}

TEST_P(ResourcesTest, NoPackagedResourcesReadsAsAbsent) {
    engine::testing::World world(GetParam());
    EXPECT_EQ(Resources::LoadText("version"), std::nullopt);
}

TEST_P(ResourcesTest, PrefabResourcesAreReadFromThePlatformsPackagedFolderAndCheckedWhole) {
    engine::testing::World world(GetParam());
    Pack({{"UI/Toast.prefab", R"({"prefab": {"name": "Toast"}})"}, {"UI/Old.json", R"({"prefab": {"name": "Old"}})"},
          {"UI/Broken.prefab", R"({"prefab": {"name": 3}})"}, {"UI/Text.txt", "not a prefab"}});
    auto toast = Resources::LoadPrefab("UI/Toast");
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->name(), "Toast");
    ASSERT_TRUE(Resources::LoadPrefab("UI/Old"));
    EXPECT_FALSE(Resources::LoadPrefab("UI/Text")) << "a text resource is not a prefab";
    EXPECT_FALSE(Resources::LoadPrefab("UI/Missing"));
    EXPECT_FALSE(Resources::LoadPrefab("../UI/Toast"));
    try {
        Resources::LoadPrefab("UI/Broken");
        ADD_FAILURE() << "a broken prefab was read";
    } catch (const engine::SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("UI/Broken"), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, ResourcesTest,
                         ::testing::Values(RuntimePlatform::LinuxPlayer, RuntimePlatform::LinuxEditor,
                                           RuntimePlatform::Android, RuntimePlatform::IPhonePlayer,
                                           RuntimePlatform::WindowsPlayer, RuntimePlatform::OSXPlayer),
                         [](const auto& info) { return engine::PlatformName(info.param) == "linux-editor"
                                                           ? std::string("LinuxEditor")
                                                           : engine::PlatformName(info.param); });

TEST(Resources, FolderOfEachPlatform) {
    struct Case {
        RuntimePlatform platform;
        std::string suffix;
    };
    for (const Case& c : {Case{RuntimePlatform::LinuxPlayer, "/game/Thistlecombe_Data/Resources"},
                          Case{RuntimePlatform::OSXPlayer, "/Applications/Thistlecombe.app/Contents/Resources/Data/Resources"},
                          Case{RuntimePlatform::LinuxEditor, "/project/Assets/Resources"},
                          Case{RuntimePlatform::Android, "/data/app/com.tallowgrove.app/base.apk!/assets/Resources"}}) {
        engine::testing::World world(c.platform);
        const std::string path = Application::resourcesPath();
        EXPECT_TRUE(path.ends_with(c.suffix)) << path;
        EXPECT_EQ(path.starts_with("jar:file://"), c.platform == RuntimePlatform::Android) << path;
    }
}

}  // namespace
