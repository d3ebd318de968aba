// Every component type of the host can be cloned with its object, except the host's services (one to
// a host), which are refused by name.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/testing/World.h"

namespace {

// Services made once for the host; cloning one would make a second host service.
const std::set<std::string> kServices = {"Game", "UserManager", "RealIpService", "LBSService", "GalleryCallback",
                                         "WxPlatformSDKCallback", "UrlSpritePoolManager", "AudioPoolManager"};

TEST(ComponentClone, EveryRegisteredTypeButTheServicesClonesWithItsObject) {
    engine::testing::World world;
    for (const std::string& name : engine::ComponentRegistry::Names()) {
        const engine::ComponentRegistry::Entry& entry = engine::ComponentRegistry::Get(name);
        if (kServices.count(name)) {
            EXPECT_FALSE(entry.copy) << name << " is a service and must not be cloned";
            continue;
        }
        ASSERT_TRUE(entry.copy) << name << " registers no copier";
        // Inactive, so that no Awake needs the rest of a host; the clone is made whole all the same.
        engine::GameObject& go = engine::GameObject::CreateUI("Holder");
        go.SetActive(false);
        go.AddComponent(entry.make());
        engine::GameObject& clone = engine::Instantiate(go);
        ASSERT_EQ(clone.componentCount(), go.componentCount()) << name;
        EXPECT_TRUE(entry.isInstance(clone.componentAt(1))) << name;
    }
}

TEST(ComponentClone, AServiceIsRefusedByName) {
    engine::testing::World world;
    engine::GameObject& go = engine::GameObject::Create("Host");
    go.SetActive(false);
    go.AddComponent(engine::ComponentRegistry::Get("UserManager").make());
    try {
        engine::Instantiate(go);
        FAIL() << "a service was cloned";
    } catch (const engine::CloneError& e) {
        EXPECT_NE(std::string(e.what()).find("'UserManager' registers no copier"), std::string::npos) << e.what();
    }
}

}  // namespace
