#pragma once
// A Lua state belongs to one thread: the one that made it (its main thread). Every entry of lua::State
// and lua::Function checks that it runs there, in debug builds; with NDEBUG the check is compiled out.

#include <cassert>
#include <thread>

#include "runtime/detail/Lifeline.h"

namespace lua::detail {

inline void AssertStateThread([[maybe_unused]] const Lifeline& life) {
    assert(std::this_thread::get_id() == life.thread &&
           "a lua::State and its lua::Functions are used only on the thread that made the state");
}

}  // namespace lua::detail
