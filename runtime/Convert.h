#pragma once
// How C++ values cross to and from the Lua stack: one set of rules shared by the binder, Function and
// Value. Convert<T> has
//   Push(L, value)   pushes one value;
//   Get(L, index)    reads one, throwing detail::TypeMismatch ("number expected, got string");
//   Is(L, index)     whether Get would accept it by type (used to choose overloads);
//   IsExact(L, index) optional: whether it fits without loss (a number with a fraction does not fit an
//                    integer); overloads are first chosen by this, then by Is;
//   Text()           its type as the Lua language server writes it (for the binding record).
//
// Supported: bool; integers (a number, truncated; out of range is an error) and floating point;
// registered or plain enums (their integer); std::string, std::string_view, const char* and
// lua::ByteString (Lua strings); std::optional<T> (nil = none); std::vector<T> (array table, read up to
// its highest positive integer key with gaps as nil items, see detail/ArrayShape.h);
// std::map<std::string, T>; lua::Value; lua::Function; lua::ScriptRef (any value, its identity kept); std::function<R(A...)> made from a Lua
// function; engine objects as T* or engine::Handle<T> (a userdata with a weak handle, one per object);
// plain host objects as std::shared_ptr<T>; value types by value (a copy in a userdata).

#include <lua.hpp>

#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "runtime/ByteString.h"
#include "runtime/Function.h"
#include "runtime/ScriptRef.h"
#include "runtime/ScriptError.h"
#include "runtime/Value.h"
#include "runtime/detail/ArrayShape.h"
#include "runtime/detail/Box.h"
#include "runtime/detail/ReserveStack.h"
#include "runtime/detail/Runtime.h"
#include "runtime/detail/TypeMismatch.h"
#include "runtime/detail/TypeText.h"
#include "runtime/detail/ValueBridge.h"

namespace lua {

template <class T, class Enable = void>
struct Convert;  // not defined: the type has no conversion

namespace detail {

// Whether the value at `index` converts to T without loss (Convert<T>::IsExact where there is one,
// otherwise Convert<T>::Is).
template <class T>
bool FitsExactly(lua_State* L, int index) {
    if constexpr (requires { Convert<T>::IsExact(L, index); }) return Convert<T>::IsExact(L, index);
    else return Convert<T>::Is(L, index);
}

template <class T>
struct IsSpecialTemplate : std::false_type {};
template <class T>
struct IsSpecialTemplate<std::optional<T>> : std::true_type {};
template <class T, class A>
struct IsSpecialTemplate<std::vector<T, A>> : std::true_type {};
template <class K, class T, class C, class A>
struct IsSpecialTemplate<std::map<K, T, C, A>> : std::true_type {};
template <class T>
struct IsSpecialTemplate<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsSpecialTemplate<engine::Handle<T>> : std::true_type {};
template <class F>
struct IsSpecialTemplate<std::function<F>> : std::true_type {};
template <class... T>
struct IsSpecialTemplate<std::tuple<T...>> : std::true_type {};
template <class A, class B>
struct IsSpecialTemplate<std::pair<A, B>> : std::true_type {};

template <class T>
inline constexpr bool IsSpecial =
    IsSpecialTemplate<T>::value || std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
    std::is_same_v<T, ByteString> || std::is_same_v<T, Value> || std::is_same_v<T, Function> ||
    std::is_same_v<T, ObjectRef>;

// A class type that none of the special conversions claims: a bound host class or value type.
template <class T>
inline constexpr bool IsHostClass = std::is_class_v<T> && !IsSpecial<std::remove_cv_t<T>>;

template <class T>
inline constexpr bool IsOptional = false;
template <class T>
inline constexpr bool IsOptional<std::optional<T>> = true;

// Kept out of line: the conversions they leave are small enough to inline into every bound call.
[[noreturn]] void ThrowMismatch(lua_State* L, int index, std::string_view expected);
[[noreturn]] void ThrowOutOfRange(double number);

template <class T>
void* FromObject(engine::Object* object) {
    return dynamic_cast<T*>(object);
}

// Supplies what only a template knowing T can: the dynamic cast for engine classes, copying for value
// types.
template <class T>
void FillClass(ClassInfo& c) {
    c.filled = true;
    if constexpr (std::derived_from<T, engine::Object>) {
        c.fromObject = &FromObject<T>;
    } else if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
        static_assert(alignof(T) <= 8, "value types must not be over-aligned");
        c.size = sizeof(T);
        c.align = alignof(T);
        c.copy = [](void* destination, const void* source) { new (destination) T(*static_cast<const T*>(source)); };
        c.destroy = [](void* value) { static_cast<T*>(value)->~T(); };
        c.clone = [](const void* value) -> std::shared_ptr<void> {
            return std::make_shared<T>(*static_cast<const T*>(value));
        };
        if constexpr (std::equality_comparable<T>)
            c.equals = [](const void* a, const void* b) {
                return static_cast<bool>(*static_cast<const T*>(a) == *static_cast<const T*>(b));
            };
    }
}

template <class T>
ClassInfo& EnsureClass(lua_State* L) {
    ClassInfo& c = Runtime::From(L).Ensure(L, typeid(T));
    if (!c.filled) FillClass<std::remove_cv_t<T>>(c);
    return c;
}

template <class T>
std::string ClassName(lua_State* L) {
    return EnsureClass<T>(L).DisplayName();
}

template <class T>
void* (*FromObjectOf())(engine::Object*) {
    if constexpr (std::derived_from<T, engine::Object>) return &FromObject<std::remove_cv_t<T>>;
    else return nullptr;
}

// The host object at `index` as a T*: nil gives nullptr when allowed; a destroyed engine object or
// an object of another class is a mismatch.
template <class T>
T* ToPointer(lua_State* L, int index, bool allowNil) {
    using U = std::remove_cv_t<T>;
    if (lua_isnoneornil(L, index)) {
        if (allowNil) return nullptr;
        ThrowMismatch(L, index, ClassName<U>(L));
    }
    const Box* box = ToBox(L, index);
    if (!box || !box->cls) ThrowMismatch(L, index, ClassName<U>(L));
    if (box->kind == BoxKind::Engine && !box->handle.IsAlive()) throw TypeMismatch(DestroyedText(*box));
    void* p = UpCast(*box, typeid(U), FromObjectOf<U>());
    if (!p) ThrowMismatch(L, index, ClassName<U>(L));
    return static_cast<T*>(p);
}

template <class T>
bool IsPointer(lua_State* L, int index) {
    const Box* box = ToBox(L, index);
    return box && box->cls && UpCast(*box, typeid(std::remove_cv_t<T>), FromObjectOf<T>()) != nullptr;
}

template <class T>
std::string ClassText() {
    return ClassPlaceholder(typeid(std::remove_cv_t<T>));
}

}  // namespace detail

template <>
struct Convert<bool> {
    static void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TBOOLEAN; }
    // nil reads as false, as in Lua's conditions.
    static bool Get(lua_State* L, int index) {
        const int type = lua_type(L, index);
        if (type == LUA_TBOOLEAN) return lua_toboolean(L, index) != 0;
        if (type == LUA_TNIL || type == LUA_TNONE) return false;
        detail::ThrowMismatch(L, index, "boolean");
    }
    static std::string Text() { return "boolean"; }
};

template <class T>
struct Convert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
    // A whole number in range.
    static bool IsExact(lua_State* L, int index) {
        if (lua_type(L, index) != LUA_TNUMBER) return false;
        const double d = lua_tonumber(L, index);
        return d == std::trunc(d) && InRange(d);
    }
    static T Get(lua_State* L, int index) {
        if (lua_type(L, index) != LUA_TNUMBER) detail::ThrowMismatch(L, index, "number");
        const double d = lua_tonumber(L, index);
        const double whole = std::trunc(d);
        if (!InRange(whole)) detail::ThrowOutOfRange(d);
        return static_cast<T>(whole);
    }
    static std::string Text() { return "integer"; }

private:
    static bool InRange(double whole) {
        constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
        constexpr double high = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
        return whole >= low && whole < high;  // false for NaN
    }
};

template <class T>
struct Convert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
    static T Get(lua_State* L, int index) {
        if (lua_type(L, index) != LUA_TNUMBER) detail::ThrowMismatch(L, index, "number");
        return static_cast<T>(lua_tonumber(L, index));
    }
    static std::string Text() { return "number"; }
};

template <class T>
struct Convert<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Underlying = std::underlying_type_t<T>;
    static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(static_cast<Underlying>(value))); }
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
    static bool IsExact(lua_State* L, int index) { return Convert<Underlying>::IsExact(L, index); }
    static T Get(lua_State* L, int index) { return static_cast<T>(Convert<Underlying>::Get(L, index)); }
    static std::string Text() { return detail::EnumPlaceholder(typeid(T)); }
};

template <>
struct Convert<std::string> {
    static void Push(lua_State* L, const std::string& value) { lua_pushlstring(L, value.data(), value.size()); }
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
    // Numbers are accepted as their text, as Lua's own string functions do.
    static std::string Get(lua_State* L, int index) {
        const int type = lua_type(L, index);
        if (type != LUA_TSTRING && type != LUA_TNUMBER) detail::ThrowMismatch(L, index, "string");
        std::size_t size = 0;
        const char* text = lua_tolstring(L, index, &size);
        return std::string(text, size);
    }
    static std::string Text() { return "string"; }
};

// Valid while the Lua value stays on the stack (the duration of a bound call).
template <>
struct Convert<std::string_view> {
    static void Push(lua_State* L, std::string_view value) { lua_pushlstring(L, value.data(), value.size()); }
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
    static std::string_view Get(lua_State* L, int index) {
        const int type = lua_type(L, index);
        if (type != LUA_TSTRING && type != LUA_TNUMBER) detail::ThrowMismatch(L, index, "string");
        std::size_t size = 0;
        const char* text = lua_tolstring(L, index, &size);
        return std::string_view(text, size);
    }
    static std::string Text() { return "string"; }
};

// Valid while the Lua value stays on the stack; nil gives nullptr.
template <>
struct Convert<const char*> {
    static void Push(lua_State* L, const char* value) {
        if (value) lua_pushstring(L, value);
        else lua_pushnil(L);
    }
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING || lua_isnoneornil(L, index); }
    static const char* Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return nullptr;
        const int type = lua_type(L, index);
        if (type != LUA_TSTRING && type != LUA_TNUMBER) detail::ThrowMismatch(L, index, "string");
        return lua_tostring(L, index);
    }
    static std::string Text() { return "string"; }
};

template <>
struct Convert<ByteString> {
    static void Push(lua_State* L, const ByteString& value) { lua_pushlstring(L, value.bytes().data(), value.size()); }
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
    static ByteString Get(lua_State* L, int index) {
        if (lua_type(L, index) != LUA_TSTRING) detail::ThrowMismatch(L, index, "string");
        std::size_t size = 0;
        const char* bytes = lua_tolstring(L, index, &size);
        return ByteString(bytes, size);
    }
    static std::string Text() { return "string"; }
};

template <>
struct Convert<Value> {
    static void Push(lua_State* L, const Value& value) { detail::PushValue(L, value); }
    static bool Is(lua_State*, int) { return true; }
    static Value Get(lua_State* L, int index) { return detail::ToValue(L, index); }
    static std::string Text() { return "any"; }
};

template <>
struct Convert<Function> {
    // A reference that is not alive goes as nil.
    static void Push(lua_State* L, const Function& value) {
        if (!value.Push(L)) lua_pushnil(L);
    }
    static bool Is(lua_State* L, int index) { return lua_isfunction(L, index) || lua_isnoneornil(L, index); }
    static Function Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return {};
        if (!lua_isfunction(L, index)) detail::ThrowMismatch(L, index, "function");
        return Function::FromStack(L, index);
    }
    static std::string Text() { return "function"; }
};

// Any value, kept as the script's very value (ScriptRef.h); nil gives a reference that is not alive.
template <>
struct Convert<ScriptRef> {
    static void Push(lua_State* L, const ScriptRef& value) {
        if (!value.Push(L)) lua_pushnil(L);
    }
    static bool Is(lua_State*, int) { return true; }
    static ScriptRef Get(lua_State* L, int index) { return ScriptRef::FromStack(L, index); }
    static std::string Text() { return "any"; }
};

template <class T>
struct Convert<std::optional<T>> {
    static void Push(lua_State* L, const std::optional<T>& value) {
        if (value) Convert<T>::Push(L, *value);
        else lua_pushnil(L);
    }
    static bool Is(lua_State* L, int index) { return lua_isnoneornil(L, index) || Convert<T>::Is(L, index); }
    static bool IsExact(lua_State* L, int index) {
        return lua_isnoneornil(L, index) || detail::FitsExactly<T>(L, index);
    }
    static std::optional<T> Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return std::nullopt;
        return Convert<T>::Get(L, index);
    }
    static std::string Text() { return Convert<T>::Text() + "?"; }
};

template <class T, class A>
struct Convert<std::vector<T, A>> {
    static void Push(lua_State* L, const std::vector<T, A>& items) {
        detail::ReserveStack(L, 3);
        lua_createtable(L, static_cast<int>(items.size()), 0);
        int i = 0;
        for (const auto& item : items) {
            Convert<T>::Push(L, item);
            lua_rawseti(L, -2, ++i);
        }
    }
    static bool Is(lua_State* L, int index) { return lua_istable(L, index); }
    static std::vector<T, A> Get(lua_State* L, int index) {
        if (!lua_istable(L, index)) detail::ThrowMismatch(L, index, "table");
        if (index < 0) index = lua_gettop(L) + index + 1;
        detail::ReserveStack(L, 3);
        const detail::ArrayShape shape = detail::ScanArray(L, index);
        if (shape.TooSparse()) throw detail::TypeMismatch(shape.SparseText());
        const int length = static_cast<int>(shape.length());
        std::vector<T, A> items;
        items.reserve(static_cast<std::size_t>(length));
        for (int i = 1; i <= length; ++i) {
            lua_rawgeti(L, index, i);
            try {
                items.push_back(Convert<T>::Get(L, -1));
            } catch (const detail::TypeMismatch& e) {
                throw detail::TypeMismatch("item " + std::to_string(i) + ": " + e.what());
            }
            lua_pop(L, 1);
        }
        return items;
    }
    static std::string Text() { return Convert<T>::Text() + "[]"; }
};

template <class T, class C, class A>
struct Convert<std::map<std::string, T, C, A>> {
    using Map = std::map<std::string, T, C, A>;
    static void Push(lua_State* L, const Map& items) {
        detail::ReserveStack(L, 4);
        lua_createtable(L, 0, static_cast<int>(items.size()));
        for (const auto& [key, item] : items) {
            lua_pushlstring(L, key.data(), key.size());
            Convert<T>::Push(L, item);
            lua_rawset(L, -3);
        }
    }
    static bool Is(lua_State* L, int index) { return lua_istable(L, index); }
    static Map Get(lua_State* L, int index) {
        if (!lua_istable(L, index)) detail::ThrowMismatch(L, index, "table");
        if (index < 0) index = lua_gettop(L) + index + 1;
        detail::ReserveStack(L, 4);
        Map items;
        lua_pushnil(L);
        while (lua_next(L, index)) {
            if (lua_type(L, -2) != LUA_TSTRING) throw detail::TypeMismatch("table with string keys expected");
            std::size_t size = 0;
            const char* key = lua_tolstring(L, -2, &size);
            std::string name(key, size);
            try {
                items.insert_or_assign(name, Convert<T>::Get(L, -1));
            } catch (const detail::TypeMismatch& e) {
                throw detail::TypeMismatch("field '" + name + "': " + e.what());
            }
            lua_pop(L, 1);
        }
        return items;
    }
    static std::string Text() { return "table<string, " + Convert<T>::Text() + ">"; }
};

// A Lua function seen as a std::function; nil gives an empty one. Calling it after the state closed, or
// a script error inside, throws lua::ScriptError. The first result converts to R (nil if there is none).
template <class R, class... A>
struct Convert<std::function<R(A...)>> {
    static bool Is(lua_State* L, int index) { return lua_isfunction(L, index) || lua_isnoneornil(L, index); }
    static std::function<R(A...)> Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return {};
        if (!lua_isfunction(L, index)) detail::ThrowMismatch(L, index, "function");
        return [fn = Function::FromStack(L, index)](A... args) -> R {
            std::tuple<const std::remove_cvref_t<A>&...> in(args...);
            auto push = [](void* context, lua_State* S) -> int {
                auto& values = *static_cast<decltype(in)*>(context);
                detail::ReserveStack(S, static_cast<int>(sizeof...(A)) + 4);
                std::apply([&](const auto&... v) { (Convert<std::remove_cvref_t<decltype(v)>>::Push(S, v), ...); },
                           values);
                return static_cast<int>(sizeof...(A));
            };
            if constexpr (std::is_void_v<R>) {
                fn.CallRaw(push, &in, nullptr, nullptr);
            } else {
                std::optional<R> out;
                auto read = [](void* context, lua_State* S, int first, int count) {
                    auto& result = *static_cast<std::optional<R>*>(context);
                    try {
                        (void)count;  // with no results, `first` is past the top and reads as none
                        result.emplace(Convert<std::remove_cvref_t<R>>::Get(S, first));
                    } catch (const detail::TypeMismatch& e) {
                        throw ScriptError(ScriptError::Kind::Host,
                                          std::string("bad result from a script callback (") + e.what() + ")");
                    }
                };
                fn.CallRaw(push, &in, read, &out);
                return std::move(*out);
            }
        };
    }
    static std::string Text() {
        const std::string params[] = {Convert<std::remove_cvref_t<A>>::Text()..., std::string()};
        std::string text = "fun(";
        for (std::size_t i = 0; i < sizeof...(A); ++i)
            text += (i ? ", arg" : "arg") + std::to_string(i + 1) + ": " + params[i];
        text += ")";
        if constexpr (!std::is_void_v<R>) text += ": " + Convert<std::remove_cvref_t<R>>::Text();
        return text;
    }
};

// Engine objects by pointer: null is nil; one userdata per object.
template <class T>
struct Convert<T*, std::enable_if_t<std::is_class_v<T>>> {
    using U = std::remove_cv_t<T>;
    static void Push(lua_State* L, T* object) {
        static_assert(std::derived_from<U, engine::Object>,
                      "only engine objects go to scripts by pointer; pass plain host objects as std::shared_ptr "
                      "and value types by value");
        if (!object) {
            lua_pushnil(L);
            return;
        }
        U* p = const_cast<U*>(object);
        detail::Runtime::From(L).PushEngine(L, static_cast<engine::Object*>(p), p, detail::EnsureClass<U>(L));
    }
    static bool Is(lua_State* L, int index) { return lua_isnoneornil(L, index) || detail::IsPointer<U>(L, index); }
    static T* Get(lua_State* L, int index) { return detail::ToPointer<T>(L, index, true); }
    static std::string Text() { return detail::ClassText<U>(); }
};

// An engine handle: a destroyed object still reaches the script as its userdata (which reports it).
template <class T>
struct Convert<engine::Handle<T>> {
    static void Push(lua_State* L, const engine::Handle<T>& handle) {
        using U = std::remove_cv_t<T>;
        detail::Runtime::From(L).PushEngineHandle(L, engine::Handle<engine::Object>(handle),
                                                  const_cast<U*>(handle.Raw()), detail::EnsureClass<U>(L));
    }
    static bool Is(lua_State* L, int index) { return lua_isnoneornil(L, index) || detail::IsPointer<T>(L, index); }
    // A destroyed object gives an empty handle (both report !IsAlive()).
    static engine::Handle<T> Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return {};
        const detail::Box* box = detail::ToBox(L, index);
        if (!box || !box->cls || box->kind != detail::BoxKind::Engine) detail::ThrowMismatch(L, index, detail::ClassName<T>(L));
        if (!box->handle.IsAlive()) {
            if (!detail::IsPointer<T>(L, index)) detail::ThrowMismatch(L, index, detail::ClassName<T>(L));
            return {};
        }
        return engine::Handle<T>(detail::ToPointer<T>(L, index, false));
    }
    static std::string Text() { return detail::ClassText<T>(); }
};

// Plain host objects: the userdata owns a share.
template <class T>
struct Convert<std::shared_ptr<T>> {
    using U = std::remove_cv_t<T>;
    static_assert(!std::derived_from<U, engine::Object>, "engine objects go to scripts as T* or engine::Handle<T>");
    static void Push(lua_State* L, const std::shared_ptr<T>& object) {
        if (!object) {
            lua_pushnil(L);
            return;
        }
        U* raw = const_cast<U*>(object.get());
        detail::Runtime::From(L).PushShared(L, std::shared_ptr<void>(object, raw), raw, raw, detail::EnsureClass<U>(L));
    }
    static bool Is(lua_State* L, int index) { return lua_isnoneornil(L, index) || detail::IsPointer<U>(L, index); }
    static std::shared_ptr<T> Get(lua_State* L, int index) {
        T* p = detail::ToPointer<T>(L, index, true);
        if (!p) return nullptr;
        const detail::Box* box = detail::ToBox(L, index);
        if (box->kind == detail::BoxKind::Shared) return std::shared_ptr<T>(box->owner, p);
        if constexpr (std::is_copy_constructible_v<U>) return std::make_shared<U>(*p);  // a value: a copy
        detail::ThrowMismatch(L, index, detail::ClassName<U>(L));
    }
    static std::string Text() { return detail::ClassText<U>(); }
};

// Value types by value: a copy in a userdata each way.
template <class T>
struct Convert<T, std::enable_if_t<detail::IsHostClass<T> && !std::derived_from<T, engine::Object>>> {
    static void Push(lua_State* L, const T& value) {
        detail::Runtime::From(L).PushCopy(L, &value, detail::EnsureClass<T>(L));
    }
    static bool Is(lua_State* L, int index) { return detail::IsPointer<T>(L, index); }
    static T Get(lua_State* L, int index) { return *detail::ToPointer<T>(L, index, false); }
    static std::string Text() { return detail::ClassText<T>(); }
};

}  // namespace lua
