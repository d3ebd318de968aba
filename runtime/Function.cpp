#include "runtime/Function.h"

#include <lua.hpp>

#include "runtime/ScriptError.h"
#include "runtime/StackGuard.h"
#include "runtime/detail/Lifeline.h"
#include "runtime/detail/Protected.h"
#include "runtime/detail/RegistryRef.h"
#include "runtime/detail/ReserveStack.h"
#include "runtime/detail/Runtime.h"
#include "runtime/detail/ThreadCheck.h"
#include "runtime/detail/ValueBridge.h"

namespace lua {

namespace detail {

struct FunctionRef : RegistryRef {
    using RegistryRef::RegistryRef;
};

}  // namespace detail

namespace {

struct ValueArgs {
    std::span<const Value> values;
};

int PushValues(void* context, lua_State* L) {
    const auto& args = static_cast<ValueArgs*>(context)->values;
    if (!lua_checkstack(L, static_cast<int>(args.size()) + 4))
        throw ScriptError(ScriptError::Kind::Host, "too many arguments for a script call");
    for (const Value& v : args) detail::PushValue(L, v);
    return static_cast<int>(args.size());
}

void ReadValues(void* context, lua_State* L, int first, int count) {
    auto& out = *static_cast<std::vector<Value>*>(context);
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(detail::ToValue(L, first + i));
}

void ReadReferences(void* context, lua_State* L, int first, int count) {
    auto& out = *static_cast<std::vector<ScriptRef>*>(context);
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(ScriptRef::FromStack(L, first + i));
}

}  // namespace

bool Function::IsAlive() const {
    if (!_ref) return false;
    detail::AssertStateThread(*_ref->life);
    return _ref->life->open();
}

const detail::Lifeline* Function::lifeline() const { return _ref ? _ref->life.get() : nullptr; }

Function Function::FromStack(lua_State* L, int index, std::string name) {
    detail::Runtime& runtime = detail::Runtime::From(L);
    detail::AssertStateThread(*runtime.lifeline());
    lua_pushvalue(L, index);
    Function f;
    f._ref = std::make_shared<detail::FunctionRef>(runtime.lifeline(), luaL_ref(L, LUA_REGISTRYINDEX), std::move(name));
    return f;
}

bool Function::Push(lua_State* L) const {
    if (!IsAlive()) return false;
    if (&*detail::Runtime::From(L).lifeline() != _ref->life.get())
        throw ScriptError(ScriptError::Kind::Host, "a script function of another Lua state cannot be passed");
    lua_rawgeti(L, LUA_REGISTRYINDEX, _ref->ref);
    return true;
}

void Function::CallRaw(ArgPusher push, void* pushContext, ResultReader read, void* readContext) const {
    if (!IsAlive()) throw ScriptError(ScriptError::Kind::Host, "call of a released script function");
    detail::Lifeline& life = *_ref->life;
    using Subject = detail::CallWatch::Subject;
    detail::CallWatch::Scope call(life.runtime->watch(), _ref->name.empty() ? Subject::OfFunction(_ref->ref)
                                                                             : Subject::Named(_ref->name));
    lua_State* L = life.CallThread();
    auto restore = StackGuard::Restoring(L);
    const int top = restore.Expected();
    detail::ReserveStack(L, 8);
    lua_rawgeti(L, LUA_REGISTRYINDEX, life.runtime->handlerRef);
    lua_rawgeti(L, LUA_REGISTRYINDEX, _ref->ref);
    const int count = push ? push(pushContext, L) : 0;
    detail::ProtectedCall(L, top + 1, count);
    if (read) read(readContext, L, top + 2, lua_gettop(L) - top - 1);
}

std::vector<Value> Function::CallWith(std::span<const Value> args) const {
    ValueArgs in{args};
    std::vector<Value> out;
    CallRaw(&PushValues, &in, &ReadValues, &out);
    return out;
}

std::vector<ScriptRef> Function::CallForReferencesWith(std::span<const Value> args) const {
    ValueArgs in{args};
    std::vector<ScriptRef> out;
    CallRaw(&PushValues, &in, &ReadReferences, &out);
    return out;
}

bool Function::SameAs(const Function& other) const {
    return IsAlive() && other.IsAlive() && _ref->SameValue(*other._ref);
}

}  // namespace lua
