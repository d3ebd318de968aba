// Cost of one frame of animators, per curve: 250 to 16,000 animators of four curves each (anchored
// position x and y, scale and alpha of an image) on UI objects, playing a looping clip; the animators'
// pass is measured alone and as part of a whole engine frame. "per_curve" is the figure to read: it
// stays flat as the count grows when the cost is linear (1,000 animators is the case to quote).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kCurves = 4;

constexpr const char* kController = R"({
  "states": [{"name": "Bob", "clip": "bob"}],
  "clips": [{"name": "bob", "loop": true, "length": 2, "curves": [
    {"property": "anchoredPosition.x", "keys": [[0, 0], [0.5, 40], [1, 0], [1.5, -40], [2, 0]]},
    {"property": "anchoredPosition.y", "interpolation": "smooth", "keys": [[0, 0], [1, 30], [2, 0]]},
    {"property": "localScale.x", "keys": [[0, 1], [1, 1.2], [2, 1]]},
    {"property": "color.a", "keys": [[0, 1], [1, 0.5], [2, 1]]}]}]
})";

struct Scene {
    engine::Engine engine;
    explicit Scene(int animators) {
        auto& controller = engine.AddAsset(engine::AnimatorController::FromText(kController, "bob.json"));
        auto& canvas = engine.CreateGameObject("Canvas", nullptr, true);
        canvas.AddComponent<engine::Canvas>();
        for (int i = 0; i < animators; ++i) {
            auto& item = engine.CreateGameObject("Item" + std::to_string(i), &canvas.transform(), true);
            item.AddComponent<engine::Image>();
            auto& animator = item.AddComponent<engine::Animator>();
            animator.SetController(&controller);
            animator.Play("Bob", static_cast<double>(i % 97) / 97);  // not all in step
        }
        engine::AnimatorSystem::Of(engine).Update(0);  // the targets are found once, before timing
    }
};

void Report(benchmark::State& state) {
    state.counters["per_curve"] = benchmark::Counter(static_cast<double>(state.iterations()) * state.range(0) * kCurves,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["animators"] = static_cast<double>(state.range(0));
}

void BM_AnimatorPass(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    auto& animators = engine::AnimatorSystem::Of(scene.engine);
    for (auto _ : state) animators.Update(kFrame);
    Report(state);
}

void BM_EngineFrameWithAnimators(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    double now = 0;
    for (auto _ : state) scene.engine.Frame(now += kFrame);
    Report(state);
}

}  // namespace

BENCHMARK(BM_AnimatorPass)->Arg(250)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameWithAnimators)->Arg(250)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
