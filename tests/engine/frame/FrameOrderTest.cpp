// The order of a frame, phase by phase: each system of the engine's modules runs at its place in its
// phase, and the hooks an application adds run after them. Probes are frame hooks placed just before
// and just after each system's place; what they see shows whether the system has run yet.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/FrameRenderer.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectOffset.h"
#include "engine/web/WebRequest.h"

using engine::FrameOrder::kApplication;
using engine::FramePhase;
using engine::GameObject;
using engine::RectTransform;
using engine::testing::World;
using Log = std::vector<std::string>;

namespace {

// A graphic that logs each time the renderer builds its mesh, which it does in every frame.
class DrawProbe : public engine::Graphic {
public:
    std::function<void(std::string)> note = [](std::string) {};

protected:
    void OnPopulateMesh(engine::VertexHelper&) override { note("draw"); }
    std::uint64_t MeshKey() const override { return engine::Time::frameCount(); }
};

// Logs its Update and LateUpdate; in Update it moves the layout's padding, so the layout has work.
class Probe : public engine::Behaviour {
public:
    std::function<void(std::string)> note = [](std::string) {};
    engine::HorizontalLayoutGroup* row = nullptr;

protected:
    void Update() override {
        note("Update");
        row->SetPadding(engine::RectOffset{row->padding().left + 10, 0, 0, 0});
    }
    void LateUpdate() override { note("LateUpdate"); }
};

engine::Routine EveryFrame(std::function<void(std::string)> note) {
    while (true) {
        co_await engine::NextFrame{};
        note("routine");
    }
}

engine::Routine EveryEndOfFrame(std::function<void(std::string)> note) {
    while (true) {
        co_await engine::EndOfFrame{};
        note("end-of-frame routine");
    }
}

}  // namespace

TEST(FrameOrder, EachSystemRunsAtItsPlaceInItsPhase) {
    World world;
    engine::Engine& engine = world.engine();
    Log log;
    bool recording = false;
    std::function<void(std::string)> note = [&](std::string what) {
        if (recording) log.push_back(std::move(what));
    };

    GameObject& canvas = GameObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& rowObject = GameObject::CreateUI("Row", &canvas.transform());
    auto& row = rowObject.AddComponent<engine::HorizontalLayoutGroup>();
    GameObject& cell = GameObject::CreateUI("Cell", &rowObject.transform());
    auto& cellRect = static_cast<RectTransform&>(cell.transform());
    auto& drawn = GameObject::CreateUI("Drawn", &canvas.transform()).AddComponent<DrawProbe>();
    auto& button = GameObject::CreateUI("Button", &canvas.transform()).AddComponent<engine::Button>();
    bool clicked = false;
    button.onClick->AddListener([&] {
        clicked = true;
        note("click");
    });
    auto& probe = canvas.AddComponent<Probe>();
    probe.row = &row;
    float tweened = 0;
    engine::TweenManager::Of(engine)
        .To<float>([&] { return tweened; },
                   [&](float v) {
                       tweened = v;
                       note("tween");
                   },
                   1.0f, 100.0)
        ->SetEase(engine::Ease::Linear);
    // A looping clip, so that the animator moves its object's scale in every frame.
    auto& spin = engine.AddAsset(engine::AnimatorController::FromText(
        R"({"states": [{"name": "Spin", "clip": "spin"}], "clips": [{"name": "spin", "loop": true, "length": 10,
            "curves": [{"property": "localScale.x", "keys": [[0, 1], [10, 11]]}]}]})",
        "spin.json"));
    GameObject& spinning = GameObject::CreateUI("Spinning", &canvas.transform());
    spinning.AddComponent<engine::Animator>().SetController(&spin);
    probe.note = note;
    drawn.note = note;
    probe.StartRoutine(EveryFrame(note));
    probe.StartRoutine(EveryEndOfFrame(note));
    engine::FrameRenderer::Of(engine).SetScreenWanted(true);
    world.RunFrames(2);

    auto key = [] { return std::string(engine::Input::GetKeyDown(engine::KeyCode::Space) ? "down" : "up"); };
    auto x = [&] { return std::to_string(static_cast<int>(cellRect.rectInParent().x)); };
    std::vector<engine::FrameHook> hooks;
    auto hook = [&](FramePhase phase, int order, std::function<void()> f) {
        hooks.push_back(engine.AddFrameHook(phase, std::move(f), order));
    };
    hook(FramePhase::Messages, kApplication, [&] { note("messages hook"); });
    hook(FramePhase::Input, engine::FrameOrder::kInputBegin - 1, [&] { note("before input: key " + key()); });
    hook(FramePhase::Input, engine::FrameOrder::kInputBegin + 1,
         [&] { note("after input: key " + key() + (clicked ? ", clicked" : ", not clicked")); });
    hook(FramePhase::Input, kApplication, [&] { note(clicked ? "input hook: clicked" : "input hook: not clicked"); });
    hook(FramePhase::Update, engine::FrameOrder::kTweens - 1, [&] { note("before tweens"); });
    float scale = 0;
    hook(FramePhase::Update, engine::FrameOrder::kAnimators - 1, [&] { scale = spinning.transform().localScale.x; });
    hook(FramePhase::Update, engine::FrameOrder::kAnimators + 1,
         [&] { note(spinning.transform().localScale.x != scale ? "animated" : "not animated"); });
    hook(FramePhase::Update, kApplication, [&] { note("update hook"); });
    hook(FramePhase::LateUpdate, kApplication, [&] { note("late update hook"); });
    std::string before;
    hook(FramePhase::Render, engine::FrameOrder::kLayout - 1, [&] { before = x(); });
    hook(FramePhase::Render, engine::FrameOrder::kLayout + 1,
         [&] { note(x() != before ? "laid out" : "not laid out"); });
    hook(FramePhase::Render, kApplication, [&] { note("render hook"); });
    hook(FramePhase::EndOfFrame, kApplication, [&] { note("end of frame hook"); });
    world.RunFrame();

    log.clear();
    recording = true;
    engine.Post([&] { note("posted"); });
    engine::InputState::Of(engine).QueueKey(engine::KeyCode::Space, true);
    engine::InputState::Of(engine).QueueClick("Canvas/Button");
    world.RunFrame();
    recording = false;

    EXPECT_EQ(log, (Log{"posted", "messages hook",
                        "before input: key up", "after input: key down, not clicked", "click", "input hook: clicked",
                        "Update", "before tweens", "tween", "animated", "update hook",
                        "routine", "LateUpdate", "late update hook",
                        "laid out", "draw", "render hook",
                        "end-of-frame routine", "end of frame hook"}));
}

TEST(FrameOrder, WebRequestsCompleteAtTheirPlaceInThePollPhase) {
    World world;
    engine::testing::TempDir dir;
    dir.Write("page.txt", "text");
    auto request = engine::WebRequest::Get("file://" + (dir.path() / "page.txt").string());
    std::vector<std::pair<bool, bool>> seen;  // done before and after the web requests' place
    bool before = false;
    auto pre = world.engine().AddFrameHook(
        FramePhase::Poll, [&] { before = request->IsDone(); }, engine::FrameOrder::kWebRequests - 1);
    auto post = world.engine().AddFrameHook(
        FramePhase::Poll, [&] { seen.emplace_back(before, request->IsDone()); }, engine::FrameOrder::kWebRequests + 1);
    request->Send();
    ASSERT_TRUE(world.RunUntilWithin([&] { return request->IsDone(); }, 30));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), std::make_pair(false, true));
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i], std::make_pair(false, false));
}
