#pragma once
// The invokers behind bound members: argument holders that convert each parameter (numbering the
// argument in any error), result pushing, and the instance, static and raw invokers.

#include <lua.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/BindRecord.h"
#include "runtime/Convert.h"
#include "runtime/detail/BindErrors.h"
#include "runtime/detail/OverloadSet.h"

namespace lua::detail {

// One parameter taken from Lua. References to host classes point into the userdata (valid for the
// call); everything else is converted into storage.
template <class P>
class Arg {
    using U = std::remove_cvref_t<P>;
    static constexpr bool kByPointer = std::is_lvalue_reference_v<P> && IsHostClass<U>;
    using Stored = std::conditional_t<kByPointer, std::remove_reference_t<P>*, U>;

public:
    Arg(lua_State* L, int index) : _value(Load(L, index)) {}

    decltype(auto) Get() {
        if constexpr (kByPointer) return *_value;
        else if constexpr (std::is_lvalue_reference_v<P>) return static_cast<P>(_value);
        else return std::move(_value);
    }

    static bool Is(lua_State* L, int index) {
        if constexpr (kByPointer) return !lua_isnoneornil(L, index) && IsPointer<U>(L, index);
        else return Convert<U>::Is(L, index);
    }
    static std::string Text() {
        if constexpr (kByPointer) return ClassText<U>();
        else return Convert<U>::Text();
    }
    static constexpr bool kOptional = IsOptional<U>;

private:
    static Stored Load(lua_State* L, int index) {
        if constexpr (kByPointer) return ToPointer<std::remove_reference_t<P>>(L, index, false);
        else return Convert<U>::Get(L, index);
    }

    Stored _value;
};

inline std::string BadArgument(const OverloadSet& set, int number, const char* detail) {
    if (set.kind == SetKind::Setter || set.kind == SetKind::StaticSetter)
        return "bad value for '" + set.display + "' (" + detail + ")";
    return "bad argument #" + std::to_string(number) + " to '" + set.display + "' (" + detail + ")";
}

template <class P>
Arg<P> LoadArg(lua_State* L, int index, int first, const OverloadSet& set) {
    try {
        return Arg<P>(L, index);
    } catch (const TypeMismatch& e) {
        throw BindError(BadArgument(set, index - first + 1, e.what()));
    }
}

// The number of leading parameters that are not trailing std::optional ones.
template <class... A>
constexpr int MinArgs() {
    constexpr bool optional[] = {Arg<A>::kOptional..., false};
    int n = static_cast<int>(sizeof...(A));
    while (n > 0 && optional[n - 1]) --n;
    return n;
}

template <class... A, std::size_t... I>
bool FitsEach([[maybe_unused]] lua_State* L, [[maybe_unused]] int first, std::index_sequence<I...>) {
    return (Arg<A>::Is(L, first + static_cast<int>(I)) && ...);
}

template <class... A>
bool Fits(lua_State* L, int first, int count) {
    if (count < MinArgs<A...>() || count > static_cast<int>(sizeof...(A))) return false;
    return FitsEach<A...>(L, first, std::index_sequence_for<A...>{});
}

template <class T>
inline constexpr bool IsTuple = false;
template <class... T>
inline constexpr bool IsTuple<std::tuple<T...>> = true;

template <class R>
void PushOne(lua_State* L, R&& value) {
    using U = std::remove_cvref_t<R>;
    if constexpr (std::is_lvalue_reference_v<R> && std::derived_from<U, engine::Object>)
        Convert<U*>::Push(L, &value);
    else
        Convert<U>::Push(L, value);
}

// Pushes a result; a std::tuple gives one Lua result per element.
template <class R>
int PushResult(lua_State* L, R&& value) {
    using U = std::remove_cvref_t<R>;
    if constexpr (IsTuple<U>) {
        ReserveStack(L, static_cast<int>(std::tuple_size_v<U>) + 2);
        return std::apply(
            [&](auto&&... items) {
                (PushOne<decltype(items)>(L, std::forward<decltype(items)>(items)), ...);
                return static_cast<int>(sizeof...(items));
            },
            std::forward<R>(value));
    } else {
        PushOne<R>(L, std::forward<R>(value));
        return 1;
    }
}

template <class R>
std::string ResultText() {
    using U = std::remove_cvref_t<R>;
    if constexpr (std::is_lvalue_reference_v<R> && std::derived_from<U, engine::Object>) return ClassText<U>();
    else return Convert<U>::Text();
}

template <class U, std::size_t... I>
std::vector<std::string> TupleTexts(std::index_sequence<I...>) {
    return {ResultText<std::tuple_element_t<I, U>>()...};
}

template <class R>
std::vector<std::string> ResultTexts() {
    using U = std::remove_cvref_t<R>;
    if constexpr (std::is_void_v<R>) {
        return {};
    } else if constexpr (IsTuple<U>) {
        return TupleTexts<U>(std::make_index_sequence<std::tuple_size_v<U>>{});
    } else {
        return {ResultText<R>()};
    }
}

template <class R, class... A>
BindRecord::Overload MakeSignature(const std::vector<std::string>& names) {
    BindRecord::Overload o;
    const std::string texts[] = {Arg<A>::Text()..., std::string()};
    for (std::size_t i = 0; i < sizeof...(A); ++i)
        o.params.push_back({i < names.size() ? names[i] : "arg" + std::to_string(i + 1), texts[i]});
    o.returns = ResultTexts<R>();
    return o;
}

// The object a member is called on: argument 1, which must be a live object of the set's class.
template <class T>
T* SelfOf(lua_State* L, const OverloadSet& set) {
    const Box* box = ToBox(L, 1);
    if (box && box->cls) {
        if (box->kind == BoxKind::Engine && !box->handle.IsAlive())
            throw BindError(DestroyedText(*box) + " (" + set.member + ")");
        if (void* p = UpCast(*box, *set.cls)) return static_cast<T*>(p);
    }
    throw BindError("calling '" + set.display + "' on bad self (" + set.cls->DisplayName() + " expected, got " +
                    TypeNameAt(L, 1) + "; use ':' to call a method)");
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
    bool Accepts(lua_State* L, int first, int count) const override { return Fits<A...>(L, first, count); }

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

// Fn is callable as R(A...).
template <class Fn, class R, class... A>
class StaticInvoker final : public Invoker {
public:
    explicit StaticInvoker(Fn fn) : _fn(std::move(fn)) {}

    int Call(lua_State* L, const OverloadSet& set, int first) const override {
        return Run(L, set, first, std::index_sequence_for<A...>{});
    }
    bool Accepts(lua_State* L, int first, int count) const override { return Fits<A...>(L, first, count); }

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

// A function that reads its own arguments: int(lua_State*), returning its result count. It reports
// failures by throwing, never with lua_error.
template <class Fn>
class RawInvoker final : public Invoker {
public:
    explicit RawInvoker(Fn fn) : _fn(std::move(fn)) {}
    int Call(lua_State* L, const OverloadSet&, int) const override { return _fn(L); }
    bool Accepts(lua_State*, int, int) const override { return true; }

private:
    Fn _fn;
};

}  // namespace lua::detail
