#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"

using engine::testing::World;

TEST(Input, KeyDownOnlyInTheFrameItWentDown) {
    World world;
    std::vector<bool> down, held;
    struct Probe : engine::Behaviour {
        std::vector<bool>& down;
        std::vector<bool>& held;
        Probe(std::vector<bool>& d, std::vector<bool>& h) : down(d), held(h) {}
        void Update() override {
            down.push_back(engine::Input::GetKeyDown(engine::KeyCode::Escape));
            held.push_back(engine::Input::GetKey(engine::KeyCode::Escape));
        }
    };
    world.engine().CreateGameObject("P").AddComponent<Probe>(down, held);
    world.RunFrame();
    engine::InputState::Of(world.engine()).QueueKeyPress(engine::KeyCode::Escape);
    world.RunFrames(3);
    EXPECT_EQ(down, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(held, (std::vector<bool>{false, true, false, false}));
}
