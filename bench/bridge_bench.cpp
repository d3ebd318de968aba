// The cost of the call bridge: State::CallFunction("M.f", {1, 2.5, "text"}) (what Util.CallMethod does
// for every host notification) against a raw lua_pcall of the same function with the same three
// arguments pushed by hand, in the same run. Both read the function's one result. Prints the time
// ratio (bridge / raw) at the end; the goal is at most 1.5.

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "runtime/State.h"
#include "runtime/Value.h"

namespace {

constexpr const char* SCRIPT = "M = {} function M.f(a, b, c) return a + b + #c end";

void BM_RawPcall(benchmark::State& bench) {
    lua::State state;
    state.DoString(SCRIPT);
    lua_State* L = state.L();
    for (auto _ : bench) {
        lua_getglobal(L, "M");
        lua_getfield(L, -1, "f");
        lua_remove(L, -2);
        lua_pushinteger(L, 1);
        lua_pushnumber(L, 2.5);
        lua_pushlstring(L, "text", 4);
        if (lua_pcall(L, 3, 1, 0) != 0) {
            bench.SkipWithError(lua_tostring(L, -1));
            break;
        }
        double result = lua_tonumber(L, -1);
        benchmark::DoNotOptimize(result);
        lua_pop(L, 1);
    }
}

void BM_CallFunction(benchmark::State& bench) {
    lua::State state;
    state.DoString(SCRIPT);
    for (auto _ : bench) {
        auto results = state.CallFunction("M.f", {1, 2.5, "text"});
        double result = results->front().AsNumber();
        benchmark::DoNotOptimize(result);
    }
}

// The same through a vector of arguments, as Util.CallMethod receives them.
void BM_CallFunctionVector(benchmark::State& bench) {
    lua::State state;
    state.DoString(SCRIPT);
    for (auto _ : bench) {
        const std::vector<lua::Value> args{1, 2.5, "text"};
        auto results = state.CallFunction("M.f", args);
        double result = results->front().AsNumber();
        benchmark::DoNotOptimize(result);
    }
}

BENCHMARK(BM_RawPcall)->MinTime(1.0);
BENCHMARK(BM_CallFunction)->MinTime(1.0);
BENCHMARK(BM_CallFunctionVector)->MinTime(1.0);

// Keeps the time per iteration of every run while printing as usual.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
                secondsPerIteration[run.run_name.function_name] =
                    run.cpu_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> secondsPerIteration;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& times = reporter.secondsPerIteration;
    const auto ratio = [&](const char* ours) {
        const auto a = times.find(ours);
        const auto b = times.find("BM_RawPcall");
        return a == times.end() || b == times.end() ? 0.0 : a->second / b->second;
    };
    std::printf("time ratio (CallFunction / raw lua_pcall), initializer list: %.3f\n", ratio("BM_CallFunction"));
    std::printf("time ratio (CallFunction / raw lua_pcall), vector of values: %.3f\n", ratio("BM_CallFunctionVector"));
    benchmark::Shutdown();
    return 0;
}
