#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/testing/World.h"

using engine::GameObject;
using engine::testing::World;
using Log = std::vector<std::string>;

namespace {

// Records its lifecycle calls as "<tag>.<call>" and runs a routine that marks each frame it sees.
struct Tracked : engine::Behaviour {
    Log& log;
    std::string tag;
    Tracked(Log& l, std::string t) : log(l), tag(std::move(t)) {}
    std::string TypeName() const override { return "Tracked"; }
    void Awake() override { log.push_back(tag + ".Awake"); }
    void OnEnable() override { log.push_back(tag + ".OnEnable"); }
    void Update() override { log.push_back(tag + ".Update"); }
    void OnDisable() override { log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { log.push_back(tag + ".OnDestroy"); }
};

struct Other : engine::Behaviour {
    std::string TypeName() const override { return "Other"; }
};

std::vector<std::string> Names(const std::vector<Tracked*>& found) {
    std::vector<std::string> names;
    for (auto* t : found) names.push_back(t->tag);
    return names;
}

engine::Routine Forever() {
    while (true) co_await engine::NextFrame{};
}

}  // namespace

TEST(Hierarchy, MovingUnderAnInactiveParentDisablesAndMovingBackEnables) {
    Log log;
    World world;
    auto& hidden = world.engine().CreateGameObject("Hidden");
    hidden.SetActive(false);
    auto& go = world.engine().CreateGameObject("Moving");
    auto& tracked = go.AddComponent<Tracked>(log, "m");
    auto routine = tracked.StartRoutine(Forever());
    world.RunFrame();
    log.clear();

    go.transform().SetParent(&hidden.transform());
    EXPECT_EQ(log, (Log{"m.OnDisable"}));
    EXPECT_FALSE(go.activeInHierarchy());
    EXPECT_TRUE(go.activeSelf());
    EXPECT_TRUE(routine.IsDone());  // deactivation ends the routines
    world.RunFrame();
    EXPECT_EQ(log, (Log{"m.OnDisable"}));  // no Update under the inactive parent

    go.transform().SetParent(nullptr);
    world.RunFrame();
    EXPECT_EQ(log, (Log{"m.OnDisable", "m.OnEnable", "m.Update"}));
}

TEST(Hierarchy, ObjectMadeUnderAnInactiveParentAwakesWhenMovedOut) {
    Log log;
    World world;
    auto& hidden = world.engine().CreateGameObject("Hidden");
    hidden.SetActive(false);
    auto& go = world.engine().CreateGameObject("Child", &hidden.transform());
    auto& inactiveSelf = world.engine().CreateGameObject("Off", &go.transform());
    inactiveSelf.SetActive(false);
    go.AddComponent<Tracked>(log, "c");
    inactiveSelf.AddComponent<Tracked>(log, "off");
    EXPECT_TRUE(log.empty());
    go.transform().SetParent(nullptr);
    // Its own inactive child stays asleep.
    EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable"}));
}

TEST(Hierarchy, MovingBetweenActiveParentsCallsNothing) {
    Log log;
    World world;
    auto& a = world.engine().CreateGameObject("A");
    auto& b = world.engine().CreateGameObject("B");
    auto& go = world.engine().CreateGameObject("Child", &a.transform());
    go.AddComponent<Tracked>(log, "c");
    log.clear();
    go.transform().SetParent(&b.transform());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(b.transform().childCount(), 1);
    EXPECT_EQ(a.transform().childCount(), 0);
}

TEST(Hierarchy, FindObjectsOfTypeSkipsInactiveUnlessAskedAndObjectsBeingDestroyed) {
    Log log;
    World world;
    auto& e = world.engine();
    e.CreateGameObject("Active").AddComponent<Tracked>(log, "active");
    auto& off = e.CreateGameObject("Off");
    off.AddComponent<Tracked>(log, "off");
    off.SetActive(false);
    e.CreateGameObject("UnderOff", &off.transform()).AddComponent<Tracked>(log, "underOff");
    auto& doomed = e.CreateGameObject("Doomed");
    doomed.AddComponent<Tracked>(log, "doomed");
    auto& twice = e.CreateGameObject("Twice");
    twice.AddComponent<Tracked>(log, "twice.1");
    twice.AddComponent<Other>();
    auto& dyingComponent = twice.AddComponent<Tracked>(log, "twice.dying");
    twice.AddComponent<Tracked>(log, "twice.2");
    e.Destroy(doomed);
    e.Destroy(dyingComponent);

    EXPECT_EQ(Names(e.FindObjectsOfType<Tracked>()), (std::vector<std::string>{"active", "twice.1", "twice.2"}));
    EXPECT_EQ(Names(e.FindObjectsOfType<Tracked>(true)),
              (std::vector<std::string>{"active", "off", "underOff", "twice.1", "twice.2"}));
    EXPECT_EQ(e.FindObjectsOfType<Other>().size(), 1u);
    world.RunFrame();
    EXPECT_EQ(Names(e.FindObjectsOfType<Tracked>(true)),
              (std::vector<std::string>{"active", "off", "underOff", "twice.1", "twice.2"}));
}

TEST(Hierarchy, FindObjectsOfTypeKeepsCreationOrderAfterManyObjectsGo) {
    // Freeing leaves gaps that are compacted later; the order seen stays the order of creation.
    Log log;
    World world;
    std::vector<GameObject*> made;
    for (int i = 0; i < 300; ++i) {
        made.push_back(&world.engine().CreateGameObject("o" + std::to_string(i)));
        made.back()->AddComponent<Tracked>(log, std::to_string(i));
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        if (i % 3 == 0) expected.push_back(std::to_string(i));
        else world.engine().DestroyImmediate(*made[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(Names(world.engine().FindObjectsOfType<Tracked>()), expected);
    EXPECT_EQ(world.engine().ObjectCount(), 100u);
    auto& late = world.engine().CreateGameObject("late");
    late.AddComponent<Tracked>(log, "late");
    expected.push_back("late");
    EXPECT_EQ(Names(world.engine().FindObjectsOfType<Tracked>()), expected);
    EXPECT_EQ(world.engine().RootObjects().back(), &late);
}

TEST(Hierarchy, GetComponentInParentAndInChildrenWithInactiveObjects) {
    Log log;
    World world;
    auto& e = world.engine();
    // root (Tracked "root") > middle (inactive, Tracked "middle") > leaf (Tracked "leaf")
    auto& root = e.CreateGameObject("root");
    auto& middle = e.CreateGameObject("middle", &root.transform());
    auto& leaf = e.CreateGameObject("leaf", &middle.transform());
    root.AddComponent<Tracked>(log, "root");
    middle.AddComponent<Tracked>(log, "middle");
    leaf.AddComponent<Tracked>(log, "leaf");
    auto& plain = e.CreateGameObject("plain", &root.transform());
    middle.SetActive(false);

    struct Case {
        const char* name;
        Tracked* found;
        const char* expected;  // nullptr: none
    };
    const Case cases[] = {
        {"InParent from an active object finds itself first", plain.GetComponentInParent<Tracked>(), "root"},
        {"InParent from an inactive leaf skips the inactive ones", leaf.GetComponentInParent<Tracked>(), "root"},
        {"InParent from an inactive leaf, inactive included", leaf.GetComponentInParent<Tracked>(true), "leaf"},
        {"InParent of an inactive object's own component", middle.GetComponentInParent<Tracked>(true), "middle"},
        {"InChildren finds the object itself first", root.GetComponentInChildren<Tracked>(), "root"},
        {"InChildren of an inactive object", middle.GetComponentInChildren<Tracked>(), nullptr},
        {"InChildren of an inactive object, inactive included", middle.GetComponentInChildren<Tracked>(true), "middle"},
        {"InChildren with no match", plain.GetComponentInChildren<Tracked>(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.expected) {
            EXPECT_EQ(c.found, nullptr);
        } else if (!c.found) {
            ADD_FAILURE() << "found nothing";
        } else {
            EXPECT_EQ(c.found->tag, c.expected);
        }
    }
    EXPECT_EQ(Names(root.GetComponentsInChildren<Tracked>()), (std::vector<std::string>{"root"}));
    EXPECT_EQ(Names(root.GetComponentsInChildren<Tracked>(true)), (std::vector<std::string>{"root", "middle", "leaf"}));
}

TEST(Hierarchy, DestroyingOneComponentEndsOnlyIt) {
    struct Case {
        const char* name;
        bool immediate;
    };
    for (const Case& c : {Case{"AtEndOfFrame", false}, Case{"Immediate", true}}) {
        SCOPED_TRACE(c.name);
        Log log;
        World world;
        auto& go = world.engine().CreateGameObject("A");
        go.AddComponent<Tracked>(log, "first");
        auto& doomed = go.AddComponent<Tracked>(log, "doomed");
        go.AddComponent<Tracked>(log, "last");
        engine::Handle<Tracked> handle(doomed);
        auto routine = doomed.StartRoutine(Forever());
        world.RunFrame();
        log.clear();
        if (c.immediate) {
            world.engine().DestroyImmediate(doomed);
            EXPECT_EQ(log, (Log{"doomed.OnDisable", "doomed.OnDestroy"}));
            world.RunFrame();
        } else {
            world.engine().Destroy(doomed);
            EXPECT_TRUE(handle);  // still there until the end of the frame
            world.RunFrame();
        }
        EXPECT_FALSE(handle);
        EXPECT_TRUE(routine.IsDone());
        if (!c.immediate) {
            EXPECT_EQ(log, (Log{"first.Update", "last.Update", "doomed.OnDisable", "doomed.OnDestroy"}));
        }
        log.clear();
        world.RunFrame();
        EXPECT_EQ(log, (Log{"first.Update", "last.Update"}));
        EXPECT_EQ(go.GetComponents<Tracked>().size(), 2u);
        EXPECT_EQ(go.componentCount(), 3u);  // the transform and the two others
        EXPECT_FALSE(go.IsDestroyPending());
    }
}
