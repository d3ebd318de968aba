// The cost of the call bridge: State::CallFunction("M.f", {1, 2.5, "text"}), State::CallMethod("M", "f",
// ...) (what Util.CallMethod reaches for every host notification) and Util.CallMethod itself against a
// raw lua_pcall of the same function with the same three arguments pushed by hand, in the same run. Two functions: M.f returns nothing, as every notification
// the host sends does; M.r returns one number, which both sides read (the bridge then has to allocate
// the vector of results). Prints the time ratios (bridge / raw) at the end; the goal is at most 1.5.
// The bridge runs once more with a call budget set (the state's call watch on): that may cost only a
// few percent.

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Util.h"
#include "bench/MedianTimes.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "runtime/State.h"
#include "runtime/Value.h"
#include "script/LuaManager.h"

namespace {

constexpr const char* SCRIPT = R"(
    M = {}
    function M.f(a, b, c) local n = a + b + #c end
    function M.r(a, b, c) return a + b + #c end)";

// The raw call: look the function up, push the arguments, call, read the result.
void RawCall(lua_State* L, const char* function, int results) {
    lua_getglobal(L, "M");
    lua_getfield(L, -1, function);
    lua_remove(L, -2);
    lua_pushinteger(L, 1);
    lua_pushnumber(L, 2.5);
    lua_pushlstring(L, "text", 4);
    lua_pcall(L, 3, results, 0);
}

void BM_Raw_Notify(benchmark::State& bench) {
    lua::State state;
    state.DoString(SCRIPT);
    lua_State* L = state.L();
    for (auto _ : bench) {
        RawCall(L, "f", 0);
        benchmark::ClobberMemory();
    }
}

void BM_Bridge_Notify(benchmark::State& bench) {
    lua::State state;
    state.DoString(SCRIPT);
    for (auto _ : bench) {
        auto results = state.CallFunction("M.f", {1, 2.5, "text"});
        benchmark::DoNotOptimize(results);
    }
}

void BM_Bridge_NotifyByNames(benchmark::State& bench) {
    lua::State state;
    state.DoString(SCRIPT);
    for (auto _ : bench) {
        auto results = state.CallMethod("M", "f", {1, 2.5, "text"});
        benchmark::DoNotOptimize(results);
    }
}

void BM_Bridge_NotifyBudget(benchmark::State& bench) {
    lua::State state;
    state.SetCallBudget(std::chrono::seconds(5));
    state.DoString(SCRIPT);
    for (auto _ : bench) {
        auto results = state.CallFunction("M.f", {1, 2.5, "text"});
        benchmark::DoNotOptimize(results);
    }
}

void BM_Raw_Result(benchmark::State& bench) {
    lua::State state;
    state.DoString(SCRIPT);
    lua_State* L = state.L();
    for (auto _ : bench) {
        RawCall(L, "r", 1);
        double result = lua_tonumber(L, -1);
        benchmark::DoNotOptimize(result);
        lua_pop(L, 1);
    }
}

void BM_Bridge_Result(benchmark::State& bench) {
    lua::State state;
    state.DoString(SCRIPT);
    for (auto _ : bench) {
        auto results = state.CallFunction("M.r", {1, 2.5, "text"});
        double result = results->front().AsNumber();
        benchmark::DoNotOptimize(result);
    }
}

// The same as Util.CallMethod receives it: a vector of arguments made for the call.
void BM_Bridge_NotifyVector(benchmark::State& bench) {
    lua::State state;
    state.DoString(SCRIPT);
    for (auto _ : bench) {
        const std::vector<lua::Value> args{1, 2.5, "text"};
        auto results = state.CallFunction("M.f", args);
        benchmark::DoNotOptimize(results);
    }
}

// The host's own bridge, Util.CallMethod("M", "f", {1, 2.5, "text"}), on a running host: the host
// registered, its script host found and the function called through the names it has resolved.
void BM_CallMethod_Notify(benchmark::State& bench) {
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    engine.CreateGameObject("Canvas_UI", nullptr, true).AddComponent<engine::Canvas>();
    engine.CreateGameObject("Canvas_Share", nullptr, true).AddComponent<engine::Canvas>();
    Game& game = engine.CreateGameObject("GameHost").AddComponent<Game>();
    game.GetLuaManager()->lua()->DoString(SCRIPT);
    for (auto _ : bench) {
        auto results = Thistlecombe::Util::CallMethod("M", "f", {1, 2.5, "text"});
        benchmark::DoNotOptimize(results);
    }
}

// Repeated and interleaved so that a busy machine disturbs both sides alike; the ratios use medians.
BENCHMARK(BM_Raw_Notify)->MinTime(0.5)->Repetitions(9);
BENCHMARK(BM_Bridge_Notify)->MinTime(0.5)->Repetitions(9);
BENCHMARK(BM_Bridge_NotifyByNames)->MinTime(0.5)->Repetitions(9);
BENCHMARK(BM_Bridge_NotifyBudget)->MinTime(0.5)->Repetitions(9);
BENCHMARK(BM_Raw_Result)->MinTime(0.5)->Repetitions(9);
BENCHMARK(BM_Bridge_Result)->MinTime(0.5)->Repetitions(9);
BENCHMARK(BM_Bridge_NotifyVector)->MinTime(0.5)->Repetitions(9);
BENCHMARK(BM_CallMethod_Notify)->MinTime(0.5)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
    const auto times = bench::RunForMedians(argc, argv);
    if (!times) return 1;
    std::printf("time ratio (bridge / raw lua_pcall), no result:           %.3f\n",
                times->Ratio("BM_Bridge_Notify", "BM_Raw_Notify"));
    std::printf("time ratio (bridge / raw lua_pcall), one result:          %.3f\n",
                times->Ratio("BM_Bridge_Result", "BM_Raw_Result"));
    std::printf("time ratio (bridge / raw lua_pcall), no result, vector:   %.3f\n",
                times->Ratio("BM_Bridge_NotifyVector", "BM_Raw_Notify"));
    std::printf("time ratio (bridge by names / raw lua_pcall), no result: %.3f\n",
                times->Ratio("BM_Bridge_NotifyByNames", "BM_Raw_Notify"));
    std::printf("time ratio (Util.CallMethod / raw lua_pcall), no result: %.3f\n",
                times->Ratio("BM_CallMethod_Notify", "BM_Raw_Notify"));
    std::printf("time ratio (bridge with a 5 s budget / bridge without):  %.3f\n",
                times->Ratio("BM_Bridge_NotifyBudget", "BM_Bridge_Notify"));
    return 0;
}
