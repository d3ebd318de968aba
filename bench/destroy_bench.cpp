// Cost of tearing object trees down, by size: a tree with ten children a node and one behaviour on
// each object (destroyed at once, and through the end-of-frame queue), the same with a waiting routine
// on every behaviour, an engine shut down with every object at the root, and a flat parent whose
// children are destroyed one by one. Building the objects is not timed. Time per object that grows
// with the size means some step scans a list per object.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

struct Payload : engine::Behaviour {};

engine::Routine Wait() {
    while (true) co_await engine::NextFrame{};
}

// Makes `count` objects in a tree with `fanOut` children a node, breadth first, each with a behaviour
// (running a routine when asked). Returns the root.
engine::GameObject& BuildTree(engine::Engine& engine, int count, int fanOut, bool routines) {
    std::vector<engine::GameObject*> made;
    made.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::Transform* parent = i == 0 ? nullptr : &made[static_cast<std::size_t>((i - 1) / fanOut)]->transform();
        auto& go = engine.CreateGameObject("node", parent);
        auto& payload = go.AddComponent<Payload>();
        if (routines) payload.StartRoutine(Wait());
        made.push_back(&go);
    }
    return *made.front();
}

void DestroyTree(benchmark::State& state, bool routines, bool deferred) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    double now = 0;
    engine.Frame(now);
    for (auto _ : state) {
        state.PauseTiming();
        auto& root = BuildTree(engine, count, 10, routines);
        state.ResumeTiming();
        if (deferred) {
            engine.Destroy(root);
            engine.Frame(now += 0.016);
        } else {
            engine.DestroyImmediate(root);
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_DestroyTree(benchmark::State& state) { DestroyTree(state, false, false); }
void BM_DestroyTreeAtEndOfFrame(benchmark::State& state) { DestroyTree(state, false, true); }
void BM_DestroyTreeWithRoutines(benchmark::State& state) { DestroyTree(state, true, false); }

void BM_EngineShutdownWithRootObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        for (int i = 0; i < count; ++i) engine->CreateGameObject("root").AddComponent<Payload>();
        state.ResumeTiming();
        engine.reset();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_DestroyChildrenOneByOne(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    double now = 0;
    auto& parent = engine.CreateGameObject("parent");
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<engine::GameObject*> children;
        for (int i = 0; i < count; ++i) children.push_back(&engine.CreateGameObject("child", &parent.transform()));
        state.ResumeTiming();
        for (auto* child : children) engine.Destroy(*child);
        engine.Frame(now += 0.016);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_DestroyTree)->Apply(Sizes);
BENCHMARK(BM_DestroyTreeAtEndOfFrame)->Apply(Sizes);
BENCHMARK(BM_DestroyTreeWithRoutines)->Apply(Sizes);
BENCHMARK(BM_EngineShutdownWithRootObjects)->Apply(Sizes);
BENCHMARK(BM_DestroyChildrenOneByOne)->Apply(Sizes);

int main(int argc, char** argv) {
    engine::Debug::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
