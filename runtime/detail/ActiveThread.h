#pragma once
// Marks a thread as the one running a bound call for a scope (see Lifeline::active).

#include <lua.hpp>

#include "runtime/detail/Lifeline.h"

namespace lua::detail {

class ActiveThread {
public:
    ActiveThread(Lifeline& life, lua_State* L) : _life(life), _previous(life.active) { life.active = L; }
    ~ActiveThread() { _life.active = _previous; }
    ActiveThread(const ActiveThread&) = delete;
    ActiveThread& operator=(const ActiveThread&) = delete;

private:
    Lifeline& _life;
    lua_State* _previous;
};

}  // namespace lua::detail
