// The card squeeze in a real scene: two views with their animators (inline controllers), the face, back
// and overlay graphics, driven by scripted pointer input on an 800 x 600 screen with frames of 1/20 s.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/input/PointerInput.h"
#include "engine/testing/World.h"
#include "engine/ui/RawImage.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"
#include "ui/RubPokerUtility.h"

namespace {

using engine::Animator;

// One view: "Rub" moves its face up by 100 over the clip, "Turn" flips its scale; "Speed" drives "Rub".
std::string View(const std::string& name) {
    return R"({"name": ")" + name + R"(", "rect": true,
      "components": [{"type": "Animator", "fields": {"controller": {
        "parameters": {"Speed": 1},
        "states": [{"name": "Idle"}, {"name": "Rub", "clip": "rub", "speedParameter": "Speed"}, {"name": "Turn", "clip": "turn"}],
        "clips": [{"name": "rub", "length": 1, "curves": [{"path": "Face", "property": "anchoredPosition.y", "keys": [[0, 0], [1, 100]]}]},
                  {"name": "turn", "length": 0.333, "curves": [{"path": "Face", "property": "localScale.x", "keys": [[0, 1], [0.333, -1]]}]}]}}}],
      "children": [{"name": "Face", "rect": true, "components": [{"type": "RawImage"}]}]})";
}

const std::string kScene = R"({"objects": [{"name": "Poker", "rect": true,
  "components": [{"type": "RubPokerUtility", "fields": {
    "animatorShangXia": {"ref": "Poker/ShangXia", "component": "Animator"}, "shangXia": {"ref": "Poker/ShangXia"},
    "animatorZuoYou": {"ref": "Poker/ZuoYou", "component": "Animator"}, "zuoYou": {"ref": "Poker/ZuoYou"},
    "matFore": {"ref": "Poker/ShangXia/Face"}, "matBack": {"ref": "Poker/Back"}, "matBaiBan": {"ref": "Poker/BaiBan"}}}],
  "children": [)" + View("ShangXia") + "," + View("ZuoYou") + R"(,
    {"name": "Back", "rect": true, "components": [{"type": "RawImage"}]},
    {"name": "BaiBan", "rect": true, "components": [{"type": "RawImage"}]}]}]})";

class RubPokerTest : public ::testing::Test {
protected:
    RubPokerTest() {
        engine::Screen::SetResolution(800, 600);
        engine::SceneLoader::LoadSceneFromText(kScene, "poker.json");
        rub = world.engine().Find("Poker")->GetComponent<RubPokerUtility>();
        up = rub->animatorShangXia.TryGet();
        left = rub->animatorZuoYou.TryGet();
        auto& picture = world.engine().AddAsset(std::make_unique<engine::Texture2D>(8, 8, engine::TextureFormat::RGB24));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) picture.SetPixel(x, y, engine::Color{x / 8.0f, y / 8.0f, 0, 1});
        face = &world.engine().AddAsset(std::make_unique<engine::Sprite>(picture, engine::Rect{2, 1, 4, 6}, engine::Vector2{0.5f, 0.5f}));
        // Past the double tap's 0.35 s from start-up: ReadyToRub counts the last press as at time 0.
        clock.RunFrames(10);
    }
    ~RubPokerTest() override { engine::Screen::SetResolution(previousWidth, previousHeight); }

    void Ready() {
        rub->ReadyToRub(face, [this] { ended.push_back(world.engine().time().time); });
    }
    // Presses at (x, y), then moves by (dx, dy) in `steps` frames, holding.
    void Drag(float x, float y, float dx, float dy, int steps) {
        pointer.Press(x, y);
        clock.RunFrame();
        for (int i = 1; i <= steps; ++i) {
            pointer.Move(x + dx * i / steps, y + dy * i / steps);
            clock.RunFrame();
        }
    }
    float FaceY(Animator* a) const {
        return static_cast<engine::RectTransform&>(a->transform().Find("Face")->gameObject().transform()).anchoredPosition().y;
    }

    const int previousWidth = engine::Screen::width(), previousHeight = engine::Screen::height();
    engine::testing::World world;
    engine::HeadlessRunner clock{world.engine(), 0.05};
    engine::PointerInput pointer{engine::InputState::Of(world.engine())};
    RubPokerUtility* rub = nullptr;
    Animator* up = nullptr;
    Animator* left = nullptr;
    engine::Sprite* face = nullptr;
    std::vector<double> ended;
};

TEST_F(RubPokerTest, ReadyToRubShowsTheUpDownViewWithACopyOfTheFace) {
    Ready();
    EXPECT_TRUE(rub->shangXia->activeSelf());
    EXPECT_FALSE(rub->zuoYou->activeSelf());
    EXPECT_EQ(up->speed(), 0) << "manual mode";
    EXPECT_EQ(left->speed(), 0);
    engine::Texture2D* copy = rub->faceCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(rub->matFore->mainTexture(), copy);
    EXPECT_EQ(copy->width(), 4);
    EXPECT_EQ(copy->height(), 6);
    EXPECT_EQ(copy->format(), engine::TextureFormat::RGB24);
    EXPECT_NEAR(copy->GetPixel(0, 0).r, 2 / 8.0f, 1.0 / 255);
    EXPECT_NEAR(copy->GetPixel(3, 5).g, 6 / 8.0f, 1.0 / 255);
    EXPECT_EQ(rub->matBaiBan->color(), (engine::Color{1, 1, 1, 1}));

    // The next reveal's face replaces this copy, which is destroyed; one without a face keeps it.
    engine::Handle<engine::Texture2D> first(copy);
    Ready();
    clock.RunFrame();
    EXPECT_FALSE(first) << "the previous face copy is destroyed";
    engine::Texture2D* second = rub->faceCopy();
    rub->ReadyToRub(nullptr, nullptr);
    EXPECT_EQ(rub->faceCopy(), second);
    EXPECT_EQ(rub->matFore->mainTexture(), second);
}

TEST_F(RubPokerTest, AnUpwardDragPeelsByHandAndTurnsPastNinetyFivePercent) {
    Ready();
    // 0.6 x 600 = 360 pixels is the whole peel: 180 up is t = 0.5.
    Drag(400, 100, 0, 180, 6);
    EXPECT_TRUE(rub->beginSlider);
    EXPECT_TRUE(up->IsInState("Rub"));
    EXPECT_NEAR(up->normalizedTime(), 0.5, 1e-6);
    EXPECT_NEAR(FaceY(up), 50, 1e-3);
    EXPECT_EQ(up->speed(), 0);
    EXPECT_FALSE(rub->isTurned);
    pointer.Move(400, 100 + 0.96f * 360);
    clock.RunFrame();
    EXPECT_TRUE(rub->isTurned);
    EXPECT_FALSE(rub->beginSlider);
    EXPECT_TRUE(up->IsInState("Turn"));
    EXPECT_EQ(up->speed(), 1);
    const double turnedAt = world.engine().time().time;
    // Input is ignored from here on.
    pointer.Release();
    clock.RunFrame();
    EXPECT_TRUE(up->IsInState("Turn"));
    ASSERT_TRUE(clock.RunUntil([&] { return !ended.empty(); }, 200));
    // 0.333, twenty waits of 0.025 and 0.3, each ending on the first frame after its time.
    EXPECT_NEAR(ended[0] - turnedAt, 0.35 + 20 * 0.05 + 0.3, 1e-6);
    EXPECT_EQ(rub->matBaiBan->color().a, 0);
    EXPECT_TRUE(up->IsInState("Idle"));
    EXPECT_TRUE(left->IsInState("Idle"));
    clock.RunFrames(40);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(RubPokerTest, ReleasingBeforeTheTurnSinksTheCardBackAndForgetsTheDirection) {
    Ready();
    Drag(400, 100, 0, 108, 3);  // t = 0.5 of 0.6 x 600? 108 / 360 = 0.3
    EXPECT_NEAR(up->normalizedTime(), 0.3, 1e-6);
    pointer.Release();
    clock.RunFrame();  // runs back at -3 from 0.3: in this frame's pass by 0.15
    EXPECT_FALSE(rub->beginSlider);
    EXPECT_FALSE(rub->confirmShangXia);
    EXPECT_TRUE(rub->shangXia->activeSelf()) << "the views stay as they are";
    EXPECT_EQ(up->GetFloat("Speed"), -3);
    EXPECT_EQ(up->speed(), 1);
    EXPECT_NEAR(up->normalizedTime(), 0.15, 1e-6);
    clock.RunFrames(3);
    EXPECT_EQ(up->normalizedTime(), 0);
    EXPECT_NEAR(FaceY(up), 0, 1e-4);
}

TEST_F(RubPokerTest, AReleaseWithoutADragKeepsTheChosenDirection) {
    Ready();
    pointer.Press(0, 300);  // the left edge: p.x / W = 0 is outside the band
    clock.RunFrame();
    EXPECT_FALSE(rub->beginSlider);
    pointer.Release();
    clock.RunFrame();
    EXPECT_TRUE(rub->confirmShangXia);
    clock.RunFrames(10);  // past the double tap's time
    pointer.Press(800, 300);  // the right edge: p.x / W = 1 is outside too
    clock.RunFrame();
    EXPECT_FALSE(rub->beginSlider);
}

struct DirectionCase {
    const char* what;
    float angle;  // degrees from the leftward direction, counter-clockwise seen with y up
    bool leftRight;
};

class RubPokerDirection : public RubPokerTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(RubPokerDirection, TheFirstMovesChooseTheView) {
    Ready();
    pointer.Press(400, 300);
    clock.RunFrame();
    pointer.Release();  // forgets nothing yet: no drag began; the press chose nothing either
    clock.RunFrame();
    rub->confirmShangXia = false;  // as after a sunk-back drag: no direction chosen
    clock.RunFrames(10);
    const float a = GetParam().angle * 3.14159265f / 180;
    Drag(400, 300, -20 * std::cos(a), 20 * std::sin(a), 2);
    EXPECT_EQ(rub->confirmZuoYou, GetParam().leftRight) << GetParam().what;
    EXPECT_EQ(rub->confirmShangXia, !GetParam().leftRight) << GetParam().what;
    EXPECT_EQ(rub->zuoYou->activeSelf(), GetParam().leftRight);
    EXPECT_EQ(rub->shangXia->activeSelf(), !GetParam().leftRight);
}

INSTANTIATE_TEST_SUITE_P(Cases, RubPokerDirection,
                         ::testing::Values(DirectionCase{"right and up", 150, false}, DirectionCase{"right and down", -120, false},
                                           DirectionCase{"down-left at 50 degrees", -50, false},
                                           DirectionCase{"left at 30 degrees", 30, true}, DirectionCase{"straight left", 0, true}),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST_F(RubPokerTest, TheLeftwardDragPeelsTheLeftRightView) {
    Ready();
    rub->confirmShangXia = false;
    Drag(600, 300, -20, 0, 1);  // chooses left-right; the drag starts on the next frame
    EXPECT_TRUE(rub->confirmZuoYou);
    pointer.Move(600 - 200, 300);
    clock.RunFrame();
    EXPECT_TRUE(left->IsInState("Rub"));
    EXPECT_NEAR(left->normalizedTime(), 200.0 / 800 * 2, 1e-6);
}

TEST_F(RubPokerTest, TwoPressesPointThreeSecondsApartTurnTheCardAndPointFourDoNot) {
    for (const auto& [frames, turns] : {std::pair{6, true}, std::pair{8, false}}) {
        Ready();
        clock.RunFrames(10);
        pointer.Press(400, 300);
        clock.RunFrame();
        pointer.Release();
        clock.RunFrames(frames - 1);
        pointer.Press(400, 300);
        clock.RunFrame();
        EXPECT_EQ(rub->isTurned, turns) << frames;
        pointer.Release();
        clock.RunFrame();
        if (!turns) continue;
        EXPECT_FALSE(rub->confirmShangXia);
        EXPECT_TRUE(rub->shangXia->activeSelf()) << "the views stay as they are";
        const double tapped = world.engine().time().time - 0.05;
        ASSERT_TRUE(clock.RunUntil([&] { return !ended.empty(); }, 200));
        // 0.05, 0.333 and 0.333, then the end sequence, each wait ending on the first frame that reaches
        // its time: 1, 7 and 7 frames, then 7, 20 and 6.
        EXPECT_NEAR(ended[0] - tapped, 0.05 + 0.35 + 0.35 + 0.35 + 20 * 0.05 + 0.3, 1e-6);
        ended.clear();
    }
}

TEST_F(RubPokerTest, QuickQuitInTheMiddleOfTheEndSequenceEndsTheRevealOnce) {
    Ready();
    Drag(400, 100, 0, 350, 2);  // t = 0.97: turned
    ASSERT_TRUE(rub->isTurned);
    clock.RunFrames(10);  // inside the fade
    rub->OnQuickQuit();
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_TRUE(up->IsInState("Idle"));
    clock.RunFrames(60);
    EXPECT_EQ(ended.size(), 1u) << "the end sequence stopped with the quick quit";
    rub->OnQuickQuit();
    EXPECT_EQ(ended.size(), 1u) << "the reveal is over";
}

TEST_F(RubPokerTest, ANewReadyToRubStopsTheRunningRevealWithoutItsCallback) {
    int firstCalls = 0;
    rub->ReadyToRub(face, [&] { ++firstCalls; });
    Drag(400, 100, 0, 350, 2);
    ASSERT_TRUE(rub->isTurned);
    clock.RunFrames(5);
    Ready();
    EXPECT_FALSE(rub->isTurned);
    clock.RunFrames(60);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_TRUE(ended.empty()) << "the new reveal has not ended";
    rub->OnQuickQuit();
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(RubPokerTest, AScriptPreparesARevealAndIsCalledBackOnce) {
    lua::State state;
    state.OpenLibs();
    lua::BindingRegistry::BindAll(state);
    state.Start();
    state.DoString(R"(
        calls = 0
        rub = engine.GameObject.Find("Poker"):GetComponent("RubPokerUtility")
        local rect = engine.Rect()
        rect.x, rect.y, rect.width, rect.height = 1, 1, 3, 5
        local face = engine.Sprite.Create(engine.Texture2D.New(8, 8), rect, engine.Vector2(0.5, 0.5))
        rub:ReadyToRub(face, function() calls = calls + 1 end)
    )");
    EXPECT_EQ(lua::testing::Eval(state, "return tostring(rub.ConfirmShangXia) .. ' ' .. tostring(rub.isTurned)").AsString(),
              "true false");
    ASSERT_NE(rub->faceCopy(), nullptr);
    EXPECT_EQ(rub->faceCopy()->width(), 3);
    EXPECT_EQ(rub->faceCopy()->height(), 5);
    state.DoString("rub:OnQuickQuit() rub:OnQuickQuit()");
    EXPECT_EQ(lua::testing::Eval(state, "return calls").AsNumber(), 1);
    state.DoString(R"(
        rub:ReadyToRub(nil, nil)
        rub:OnQuickQuit()
        rub:SetPokerBack(engine.Texture2D.New(2, 2))
        rub:Hide()
    )");
    EXPECT_EQ(lua::testing::Eval(state, "return calls").AsNumber(), 1) << "a reveal without a callback calls nothing";
    EXPECT_NE(rub->matBack->mainTexture(), nullptr);
    EXPECT_FALSE(rub->gameObject().activeSelf());
}

}  // namespace
