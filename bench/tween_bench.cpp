// Cost of advancing running tweens by one frame, per tween: 10,000 endless tweens of plain floats, of
// transforms through the shortcuts (each checks its target's handle first), with a C++ update
// callback, and of script values through a Lua getter and setter. The whole frame of an engine with
// 10,000 tweens and nothing else is measured too. "per_tween" is the figure to read.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/TweenShortcuts.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"

namespace {

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60;

void Report(benchmark::State& state) {
    // Printed as time per tween, with its unit ("14.5ns").
    state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FloatTweens(benchmark::State& state) {
    engine::Engine engine;
    std::vector<float> values(kTweens);
    for (auto& v : values)
        engine::TweenManager::Of(engine).To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0)->SetLoops(-1, engine::LoopType::Yoyo);
    for (auto _ : state) engine::TweenManager::Of(engine).Update(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    Report(state);
}

void BM_FloatTweensWithUpdateCallback(benchmark::State& state) {
    engine::Engine engine;
    std::vector<float> values(kTweens);
    int updates = 0;
    for (auto& v : values)
        engine::TweenManager::Of(engine)
            .To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0)
            ->SetLoops(-1)
            .OnUpdate([&updates] { ++updates; });
    for (auto _ : state) engine::TweenManager::Of(engine).Update(kFrame, kFrame);
    benchmark::DoNotOptimize(updates);
    Report(state);
}

void BM_TransformShortcutTweens(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kTweens; ++i) {
        auto& go = engine.CreateGameObject("item");
        engine::TweenShortcuts::LocalMove(go.transform(), {100, 50, 0}, 1.0)->SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) engine::TweenManager::Of(engine).Update(kFrame, kFrame);
    Report(state);
}

void BM_ScriptValueTweens(benchmark::State& state) {
    engine::Engine engine;
    lua::State lua;
    lua.OpenLibs();
    lua::BindingRegistry::BindAll(lua);
    lua.Start();
    lua.DoString(R"(
        values = {}
        for i = 1, )" + std::to_string(kTweens) + R"( do
            values[i] = 0
            engine.Tweens.To(function() return values[i] end, function(v) values[i] = v end, 1, 1):SetLoops(-1)
        end
    )");
    for (auto _ : state) engine::TweenManager::Of(engine).Update(kFrame, kFrame);
    Report(state);
}

void BM_EngineFrameWithFloatTweens(benchmark::State& state) {
    engine::Engine engine;
    std::vector<float> values(kTweens);
    for (auto& v : values)
        engine::TweenManager::Of(engine).To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0)->SetLoops(-1);
    double now = 0;
    for (auto _ : state) engine.Frame(now += kFrame);
    benchmark::DoNotOptimize(values.data());
    Report(state);
}

}  // namespace

BENCHMARK(BM_FloatTweens);
BENCHMARK(BM_FloatTweensWithUpdateCallback);
BENCHMARK(BM_TransformShortcutTweens);
BENCHMARK(BM_ScriptValueTweens);
BENCHMARK(BM_EngineFrameWithFloatTweens);
BENCHMARK_MAIN();
