// The object-tree helpers on real object trees: layers set depth first, components and interfaces
// found on the object, its children or its ancestors, and components added on demand.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/World.h"
#include "util/ActionExtensions.h"
#include "util/GameObjectExtensions.h"

using engine::GameObject;

namespace {

class ITagged {
public:
    virtual ~ITagged() = default;
    virtual std::string Tag() const = 0;
};

class Tagged : public engine::Behaviour, public ITagged {
public:
    explicit Tagged(std::string tag = {}) : _tag(std::move(tag)) {}
    std::string Tag() const override { return _tag; }

private:
    std::string _tag;
};

std::vector<std::string> Tags(const std::vector<ITagged*>& found) {
    std::vector<std::string> tags;
    for (const ITagged* t : found) tags.push_back(t->Tag());
    return tags;
}

// Root
//   A (Renderer)
//     A1 (SkinnedMeshRenderer)
//   B
//     B1 (SkinnedMeshRenderer)
//     B2
class GameObjectExtensionsTest : public ::testing::Test {
protected:
    engine::testing::World world;
    GameObject& root = GameObject::Create("Root");
    GameObject& a = GameObject::Create("A", &root.transform());
    GameObject& a1 = GameObject::Create("A1", &a.transform());
    GameObject& b = GameObject::Create("B", &root.transform());
    GameObject& b1 = GameObject::Create("B1", &b.transform());
    GameObject& b2 = GameObject::Create("B2", &b.transform());
    std::vector<GameObject*> all{&root, &a, &a1, &b, &b1, &b2};

    GameObjectExtensionsTest() {
        a.AddComponent<engine::Renderer>();
        a1.AddComponent<engine::SkinnedMeshRenderer>();
        b1.AddComponent<engine::SkinnedMeshRenderer>();
    }
    std::vector<int> Layers() const {
        std::vector<int> layers;
        for (const GameObject* go : all) layers.push_back(go->layer);
        return layers;
    }
};

TEST_F(GameObjectExtensionsTest, SetLayerRecursivelyReachesEveryDescendant) {
    GameObjectExtensions::SetLayerRecursively(b, 5);
    EXPECT_EQ(Layers(), (std::vector<int>{0, 0, 0, 5, 5, 5}));
    GameObjectExtensions::SetLayerRecursively(root, 8);
    EXPECT_EQ(Layers(), (std::vector<int>{8, 8, 8, 8, 8, 8}));
}

TEST_F(GameObjectExtensionsTest, SkinMeshLayerChangesOnlyObjectsWithSkinnedMeshesEvenWhenOnlyGrandchildrenHaveThem) {
    GameObjectExtensions::SetSkinMeshLayerRecursively(root, 9);
    EXPECT_EQ(Layers(), (std::vector<int>{0, 0, 9, 0, 9, 0})) << "a plain renderer is not a skinned one";
}

TEST_F(GameObjectExtensionsTest, InterfacesAreFoundOnTheObjectItsChildrenAndItsAncestors) {
    root.AddComponent<Tagged>("root");
    b.AddComponent<Tagged>("b");
    b1.AddComponent<Tagged>("b1-first");
    b1.AddComponent<Tagged>("b1-second");
    a1.AddComponent<Tagged>("a1");
    a.SetActive(false);

    EXPECT_TRUE(GameObjectExtensions::HasComponentOfType<ITagged>(b1));
    EXPECT_FALSE(GameObjectExtensions::HasComponentOfType<ITagged>(b2));
    EXPECT_TRUE(GameObjectExtensions::HasComponentOfType<engine::Renderer>(a1)) << "a subclass counts";
    EXPECT_EQ(GameObjectExtensions::GetInterface<ITagged>(b1)->Tag(), "b1-first");
    EXPECT_EQ(GameObjectExtensions::GetInterface<ITagged>(b2), nullptr);

    EXPECT_EQ(Tags(GameObjectExtensions::GetInterfacesInChildren<ITagged>(root, false)),
              (std::vector<std::string>{"root", "b", "b1-first", "b1-second"}));
    EXPECT_EQ(Tags(GameObjectExtensions::GetInterfacesInChildren<ITagged>(root, true)),
              (std::vector<std::string>{"root", "a1", "b", "b1-first", "b1-second"}));

    EXPECT_EQ(GameObjectExtensions::GetInterfaceInParent<ITagged>(b2)->Tag(), "b");
    EXPECT_EQ(GameObjectExtensions::GetInterfaceInParent<ITagged>(b1)->Tag(), "b1-first");
    EXPECT_EQ(Tags(GameObjectExtensions::GetInterfacesInParent<ITagged>(b1)),
              (std::vector<std::string>{"b1-first", "b1-second", "b", "root"}));
    EXPECT_TRUE(GameObjectExtensions::GetInterfacesInParent<ITagged>(GameObject::Create("Alone")).empty());
}

TEST_F(GameObjectExtensionsTest, MustAddsAComponentOnlyWhenThereIsNone) {
    Tagged& added = GameObjectExtensions::Must<Tagged>(b2);
    EXPECT_EQ(&GameObjectExtensions::Must<Tagged>(b2), &added);
    EXPECT_EQ(b2.GetComponents<Tagged>().size(), 1u);
    EXPECT_EQ(&GameObjectExtensions::Must<engine::Renderer>(a1), a1.GetComponent<engine::SkinnedMeshRenderer>());
}

TEST(ActionExtensions, SafeCallCallsASetCallbackWithItsArgumentsAndSkipsAnEmptyOne) {
    std::vector<std::string> calls;
    ActionExtensions::SafeCall(std::function<void()>([&] { calls.push_back("none"); }));
    ActionExtensions::SafeCall(std::function<void(int)>([&](int x) { calls.push_back(std::to_string(x)); }), 4);
    ActionExtensions::SafeCall(std::function<void(std::string, int)>([&](std::string s, int x) { calls.push_back(s + std::to_string(x)); }),
                               std::string("pair"), 2);
    ActionExtensions::SafeCall(std::function<void()>{});
    ActionExtensions::SafeCall(std::function<void(int)>{}, 1);
    ActionExtensions::SafeCall(std::function<void(int, int)>{}, 1, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"none", "4", "pair2"}));
}

}  // namespace
