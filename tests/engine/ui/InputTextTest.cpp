/*
 * Checks how the input state makes each frame's text out of queued text and keys, in the order
 * they came, with Backspace and Return standing in it as \b and \n.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/testing/World.h"
#include "engine/input/Input.h"

using engine::KeyCode;
using engine::testing::World;

namespace {

TEST(InputText, TypedTextAndEditingKeysKeepTheirOrderWithinAFrame) {
    World world;
    auto& input = engine::InputState::Of(world.engine());
    input.QueueText("ab");
    input.QueueKey(KeyCode::Backspace, true);
    input.QueueText("\xC3\xA9");
    input.QueueKey(KeyCode::Return, true);
    input.QueueKey(KeyCode::A, true);  // other keys type nothing; their text comes as text
    world.RunFrame();
    EXPECT_EQ(input.inputString(), "ab\b\xC3\xA9\n");
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Backspace));
}

TEST(InputText, EachFrameHoldsOnlyItsOwnText) {
    World world;
    auto& input = engine::InputState::Of(world.engine());
    input.QueueText("x");
    // The frame break also holds back the y queued after it, which therefore belongs to the second
    // frame.
    input.QueueKeyPress(KeyCode::Backspace);  // down, a frame break, up
    input.QueueText("y");
    world.RunFrame();
    EXPECT_EQ(input.inputString(), "x\b");
    world.RunFrame();
    EXPECT_EQ(input.inputString(), "y") << "a key going up types nothing";
    world.RunFrame();
    EXPECT_EQ(input.inputString(), "");
}

TEST(InputText, AHeldKeyTypesOnce) {
    World world;
    auto& input = engine::InputState::Of(world.engine());
    input.QueueKey(KeyCode::Backspace, true);
    // Down again without going up in between counts as still held and adds no second \b.
    input.QueueKey(KeyCode::Backspace, true);
    world.RunFrame();
    EXPECT_EQ(input.inputString(), "\b");
}

}  // namespace
