#pragma once
// The invoker of a static member (and of constructors and static accessors).

#include <lua.hpp>

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "runtime/detail/Arg.h"
#include "runtime/detail/Invoker.h"
#include "runtime/detail/OverloadSet.h"
#include "runtime/detail/Results.h"

namespace lua::detail {

// Fn is callable as R(A...).
template <class Fn, class R, class... A>
class StaticInvoker final : public Invoker {
public:
    explicit StaticInvoker(Fn fn) : _fn(std::move(fn)) {}

    int Call(lua_State* L, const OverloadSet& set, int first) const override {
        return Run(L, set, first, std::index_sequence_for<A...>{});
    }
    bool Accepts(lua_State* L, int first, int count, bool exact) const override {
        return Fits<A...>(L, first, count, exact);
    }

private:
    template <std::size_t... I>
    int Run([[maybe_unused]] lua_State* L, [[maybe_unused]] const OverloadSet& set, [[maybe_unused]] int first,
            std::index_sequence<I...>) const {
        std::tuple<Arg<A>...> args{LoadArg<A>(L, first + static_cast<int>(I), first, set)...};
        if constexpr (std::is_void_v<R>) {
            std::invoke(_fn, std::get<I>(args).Get()...);
            return 0;
        } else {
            return PushResult<R>(L, std::invoke(_fn, std::get<I>(args).Get()...));
        }
    }

    Fn _fn;
};

}  // namespace lua::detail
