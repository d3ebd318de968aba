#pragma once
// Runs the waits of script coroutines (coroutine.wait, coroutine.step, coroutine.www) as engine
// routines of one behaviour: each wait starts a routine that awaits engine::Seconds (game time) or
// engine::NextFrame and then resumes the Lua coroutine. A coroutine has at most one pending wait.
//
//   lua::RoutineRunner runner(state, luaManager);   // luaManager: the behaviour that runs the waits
//
// When the behaviour is destroyed (or deactivated), or the runner or the state goes, pending waits end
// without resuming their coroutines. A script error after a wait goes to the engine log with its
// traceback. The runner registers itself with the state for its lifetime.

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

struct lua_State;

namespace lua {

class State;

namespace detail {
struct Lifeline;
}

class RoutineRunner {
public:
    RoutineRunner(State& state, engine::Behaviour& owner);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Called by the base scripts; the coroutine is at `index` on L's stack. A new wait replaces the
    // coroutine's pending one.
    void Wait(lua_State* L, int index, double seconds);
    void Step(lua_State* L, int index, int frames);
    // Cancels the coroutine's pending wait, if any; the coroutine is not resumed.
    void Stop(lua_State* L, int index);

    std::size_t PendingCount() const;

private:
    void Begin(lua_State* L, int index, double seconds, int frames);

    std::shared_ptr<detail::Lifeline> _life;
    engine::Handle<engine::Behaviour> _owner;
    mutable std::unordered_map<const void*, engine::RoutineRef> _pending;  // coroutine -> its wait
};

}  // namespace lua
