#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"

namespace {

std::vector<std::string> events;

struct First : engine::EngineSystem {
    explicit First(engine::Engine&) { events.push_back("make First"); }
    ~First() override { events.push_back("end First"); }
    int uses = 0;
};

struct Second : engine::EngineSystem {
    explicit Second(engine::Engine& engine) : first(engine.System<First>()) { events.push_back("make Second"); }
    ~Second() override { events.push_back(std::string("end Second, First ") + (first.uses ? "used" : "unused")); }
    First& first;
};

struct Everywhere : engine::EngineSystem {
    explicit Everywhere(engine::Engine&) {}
};
const bool registered = engine::Engine::RegisterStartupSystem<Everywhere>();

// Reaches a system from its OnDestroy, as a UI component that leaves its layout does.
struct User : engine::Behaviour {
    void OnDestroy() override {
        ++gameObject().engine().System<First>().uses;
        events.push_back("OnDestroy");
    }
};

}  // namespace

TEST(EngineSystem, MadeOnFirstUseOnceAndEndedAfterTheObjectsLastMadeFirst) {
    events.clear();
    {
        engine::Engine engine;
        EXPECT_NE(engine.FindSystem<Everywhere>(), nullptr) << "a startup system is there from the start";
        EXPECT_EQ(engine.FindSystem<First>(), nullptr);
        Second& second = engine.System<Second>();
        EXPECT_EQ(&engine.System<Second>(), &second);
        EXPECT_EQ(engine.FindSystem<First>(), &second.first);
        engine.CreateGameObject("User").AddComponent<User>();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"make First", "make Second", "OnDestroy", "end Second, First used",
                                                "end First"}));
    (void)registered;
}

TEST(EngineSystem, EachEngineHasItsOwn) {
    engine::Engine a;
    engine::Engine b;
    EXPECT_NE(&a.System<First>(), &b.System<First>());
}
