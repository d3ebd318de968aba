// The immediate-mode GUI pass: who is asked to draw, and what happens outside it or on a fault.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/render/GUI.h"
#include "engine/render/IOnGUIHandler.h"
#include "engine/testing/World.h"
#include "tests/engine/core/EngineLogErrors.h"

namespace {

class Drawer : public engine::Behaviour, public engine::IOnGUIHandler {
public:
    explicit Drawer(std::string text, bool fail = false) : _text(std::move(text)), _fail(fail) {}
    void OnGUI() override {
        if (_fail) throw std::runtime_error("broken overlay");
        engine::GUI::DrawLabel({1, 2, 3, 4}, _text, {});
    }

private:
    std::string _text;
    bool _fail;
};

TEST(GUI, LabelOutsideOnGUIIsRefused) {
    engine::testing::World world;
    EXPECT_THROW(engine::GUI::DrawLabel({0, 0, 10, 10}, "x", {}), std::logic_error);
}

TEST(GUI, OnlyEnabledDrawersOnActiveObjectsAreAskedAndAFaultyOneIsLoggedWithoutStoppingTheOthers) {
    engine::testing::World world;
    engine::GameObject::Create("A").AddComponent<Drawer>("a");
    engine::GameObject::Create("Broken").AddComponent<Drawer>("never", true);
    engine::GameObject::Create("Off").AddComponent<Drawer>("off").SetEnabled(false);
    auto& hidden = engine::GameObject::Create("Hidden");
    hidden.AddComponent<Drawer>("hidden");
    hidden.SetActive(false);
    engine::GameObject::Create("B").AddComponent<Drawer>("b");
    std::vector<std::string> errors;
    engine::ScopedLogListener listen([&](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Exception || e.type == engine::LogType::Error) errors.push_back(e.condition);
    });
    const auto labels = engine::GUI::Collect(world.engine());
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "a");
    EXPECT_EQ(labels[1].text, "b");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken overlay"), std::string::npos);
}

}  // namespace
