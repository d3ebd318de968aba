#pragma once
// The invoker of an instance member: argument 1 is the object, which must be alive and of the
// member's class.

#include <lua.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "runtime/detail/Arg.h"
#include "runtime/detail/BindError.h"
#include "runtime/detail/Box.h"
#include "runtime/detail/Invoker.h"
#include "runtime/detail/OverloadSet.h"
#include "runtime/detail/Results.h"

namespace lua::detail {

// Throws the error of a call on a destroyed object or on something that is not of the set's class.
[[noreturn]] void ThrowBadSelf(lua_State* L, const OverloadSet& set, const Box* box);

// The object a member is called on: argument 1, which must be a live object of the set's class.
template <class T>
T* SelfOf(lua_State* L, const OverloadSet& set) {
    const Box* box = ToBox(L, 1);
    if (box && box->cls && (box->kind != BoxKind::Engine || box->handle.IsAlive()))
        if (void* p = UpCast(*box, *set.cls)) return static_cast<T*>(p);
    ThrowBadSelf(L, set, box);
}

// Fn is callable as R(T*, A...).
template <class T, class Fn, class R, class... A>
class InstanceInvoker final : public Invoker {
public:
    explicit InstanceInvoker(Fn fn) : _fn(std::move(fn)) {}

    int Call(lua_State* L, const OverloadSet& set, int first) const override {
        T* self = SelfOf<T>(L, set);
        return Run(L, set, first, self, std::index_sequence_for<A...>{});
    }
    bool Accepts(lua_State* L, int first, int count, bool exact) const override {
        return Fits<A...>(L, first, count, exact);
    }

private:
    template <std::size_t... I>
    int Run([[maybe_unused]] lua_State* L, [[maybe_unused]] const OverloadSet& set, [[maybe_unused]] int first,
            T* self, std::index_sequence<I...>) const {
        std::tuple<Arg<A>...> args{LoadArg<A>(L, first + static_cast<int>(I), first, set)...};
        if constexpr (std::is_void_v<R>) {
            std::invoke(_fn, self, std::get<I>(args).Get()...);
            return 0;
        } else {
            return PushResult<R>(L, std::invoke(_fn, self, std::get<I>(args).Get()...));
        }
    }

    Fn _fn;
};

}  // namespace lua::detail
