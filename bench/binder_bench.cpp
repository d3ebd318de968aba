// The cost of a bound host method: a script calls obj:Add(1) a thousand times per iteration, on
//   - a method bound with lua::Binder on a plain host class (held by shared pointer),
//   - a method bound with lua::Binder on an engine object (held by weak handle),
// against the same work done by hand in the same run:
//   - a bare lua_CFunction closure over the object (no self argument, no check),
//   - a checked-userdata method: luaL_checkudata + luaL_checkint + call, found through __index = methods.
// Prints the time ratios (bound / checked) at the end; the goal is at most 1.5.

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/MedianTimes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "runtime/Binder.h"
#include "runtime/State.h"
#include "runtime/Value.h"

namespace {

// The work: add to a running total and return it.
class Tally {
public:
    int Add(int n) { return _total += n; }

private:
    int _total = 0;
};

class TallyBehaviour : public engine::Behaviour {
public:
    std::string TypeName() const override { return "TallyBehaviour"; }
    int Add(int n) { return _total += n; }

private:
    int _total = 0;
};

constexpr const char* kLoop = "function Run() local o = obj for i = 1, 1000 do o:Add(1) end end";
constexpr const char* kBareLoop = "function Run() local add = bareAdd for i = 1, 1000 do add(1) end end";
constexpr const char* kCheckedName = "bench.CheckedTally";

int BareAdd(lua_State* L) {
    auto* tally = static_cast<Tally*>(lua_touserdata(L, lua_upvalueindex(1)));
    lua_pushinteger(L, tally->Add(static_cast<int>(luaL_checkinteger(L, 1))));
    return 1;
}

int CheckedAdd(lua_State* L) {
    Tally* tally = *static_cast<Tally**>(luaL_checkudata(L, 1, kCheckedName));
    lua_pushinteger(L, tally->Add(static_cast<int>(luaL_checkinteger(L, 2))));
    return 1;
}

// A userdata holding a Tally*, with the metatable a hand-written binding would give it.
void PushChecked(lua_State* L, Tally* tally) {
    *static_cast<Tally**>(lua_newuserdata(L, sizeof(Tally*))) = tally;
    if (luaL_newmetatable(L, kCheckedName)) {
        lua_newtable(L);
        lua_pushcfunction(L, CheckedAdd);
        lua_setfield(L, -2, "Add");
        lua_setfield(L, -2, "__index");
    }
    lua_setmetatable(L, -2);
}

void RunLoop(benchmark::State& bench, lua::State& state) {
    lua_State* L = state.L();
    for (auto _ : bench) {
        lua_getglobal(L, "Run");
        if (lua_pcall(L, 0, 0, 0) != 0) {
            bench.SkipWithError(lua_tostring(L, -1));
            lua_pop(L, 1);
            break;
        }
    }
    bench.SetItemsProcessed(bench.iterations() * 1000);
}

void BM_Bare(benchmark::State& bench) {
    lua::State state;
    Tally tally;
    lua_pushlightuserdata(state.L(), &tally);
    lua_pushcclosure(state.L(), BareAdd, 1);
    lua_setglobal(state.L(), "bareAdd");
    state.DoString(kBareLoop);
    RunLoop(bench, state);
}

void BM_Checked(benchmark::State& bench) {
    lua::State state;
    Tally tally;
    PushChecked(state.L(), &tally);
    lua_setglobal(state.L(), "obj");
    state.DoString(kLoop);
    RunLoop(bench, state);
}

void BM_Bound_Shared(benchmark::State& bench) {
    lua::State state;
    lua::Binder(state).Class<Tally>("bench.Tally").Method("Add", &Tally::Add, {"n"});
    state.DoString("function Keep(o) obj = o end");
    state.CallFunction("Keep", {std::make_shared<Tally>()});
    state.DoString(kLoop);
    RunLoop(bench, state);
}

void BM_Bound_Engine(benchmark::State& bench) {
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    auto& tally = engine.CreateGameObject("Tally").AddComponent<TallyBehaviour>();
    lua::State state;
    lua::Binder b(state);
    b.Class<engine::Behaviour>("engine.Behaviour");
    b.Class<TallyBehaviour>("bench.TallyBehaviour")
        .Base<engine::Behaviour>()
        .Method("Add", &TallyBehaviour::Add, {"n"});
    state.DoString("function Keep(o) obj = o end");
    state.CallFunction("Keep", {&tally});
    state.DoString(kLoop);
    RunLoop(bench, state);
}

// Repeated and interleaved so that a busy machine disturbs every side alike; the ratios use medians.
BENCHMARK(BM_Bare)->MinTime(0.3)->Repetitions(9);
BENCHMARK(BM_Checked)->MinTime(0.3)->Repetitions(9);
BENCHMARK(BM_Bound_Shared)->MinTime(0.3)->Repetitions(9);
BENCHMARK(BM_Bound_Engine)->MinTime(0.3)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
    const auto times = bench::RunForMedians(argc, argv);
    if (!times) return 1;
    const auto perCall = [&](const char* name) { return times->Seconds(name) * 1e9 / 1000; };
    std::printf("ns per call: bare %.1f, checked %.1f, bound plain %.1f, bound engine %.1f\n",
                perCall("BM_Bare"), perCall("BM_Checked"), perCall("BM_Bound_Shared"),
                perCall("BM_Bound_Engine"));
    std::printf("time ratio (bound plain host class / checked userdata): %.3f\n",
                times->Ratio("BM_Bound_Shared", "BM_Checked"));
    std::printf("time ratio (bound engine object / checked userdata):    %.3f\n",
                times->Ratio("BM_Bound_Engine", "BM_Checked"));
    std::printf("time ratio (checked userdata / bare lua_CFunction):     %.3f\n",
                times->Ratio("BM_Checked", "BM_Bare"));
    return 0;
}
