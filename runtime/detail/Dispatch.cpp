// Metamethods and dispatch: how a script's access to a host object or class reaches the bound C++
// code, and the boundary every bound call crosses.

#include <new>
#include <string>

#include "runtime/detail/ActiveThread.h"
#include "runtime/detail/BindError.h"
#include "runtime/detail/Boundary.h"
#include "runtime/detail/InstanceInvoker.h"
#include "runtime/detail/Metamethods.h"
#include "runtime/detail/OverloadSet.h"
#include "runtime/detail/Runtime.h"

namespace lua::detail {

namespace {

const char* KeyText(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING) return lua_tostring(L, index);
    return "?";
}

// The accessor for the key at index 2 in the table of upvalue 1, or nullptr; the stack is unchanged.
const OverloadSet* AccessorFor(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_gettable(L, lua_upvalueindex(1));
    const OverloadSet* set =
        lua_type(L, -1) == LUA_TLIGHTUSERDATA ? static_cast<const OverloadSet*>(lua_touserdata(L, -1)) : nullptr;
    lua_pop(L, 1);
    return set;
}

// __newindex for objects and for class tables alike: the setter of the key (upvalue 1) when there is
// one, otherwise an error that tells a read-only property (a getter in `gettersRef`: a bound closure
// for objects, a light userdata for classes) from an unknown one.
// `unknown` is a format of two texts, the class name and the key, in that order unless `keyFirst`.
// No C++ object lives in this frame.
int NewIndex(lua_State* L, int gettersRef, const char* className, const char* unknown, bool keyFirst) {
    if (const OverloadSet* set = AccessorFor(L)) return CallAccessor(L, set, 3);
    lua_rawgeti(L, LUA_REGISTRYINDEX, gettersRef);
    lua_pushvalue(L, 2);
    lua_gettable(L, -2);
    const bool readable = !lua_isnil(L, -1);
    lua_pop(L, 2);
    luaL_where(L, 1);
    if (readable) lua_pushfstring(L, "property '%s' of %s is read-only", KeyText(L, 2), className);
    else if (keyFirst) lua_pushfstring(L, unknown, KeyText(L, 2), className);
    else lua_pushfstring(L, unknown, className, KeyText(L, 2));
    lua_concat(L, 2);
    return lua_error(L);
}

void DestroyBox(Box& box) {
    if (box.kind == BoxKind::Value && box.cls->destroy) box.cls->destroy(box.ptr);
    box.~Box();
    new (&box) Box{};
}

}  // namespace

// ---- instance metamethods ----

int InstanceNewIndex(lua_State* L) {
    const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
    return NewIndex(L, cls->getters, cls->shortName.c_str(), "%s has no property '%s' to set", false);
}

int GcBox(lua_State* L) {
    auto* box = static_cast<Box*>(lua_touserdata(L, 1));
    if (!box || !box->cls) return 0;
    Lifeline& life = *box->cls->runtime->lifeline();
    ActiveThread scope(life, L);
    DestroyBox(*box);
    return 0;
}

int BoxEq(lua_State* L) {
    const Box* a = ToBox(L, 1);
    const Box* b = ToBox(L, 2);
    bool equal = false;
    if (a && b && a->cls && b->cls) {
        if (a->kind == BoxKind::Value || b->kind == BoxKind::Value)
            equal = a->kind == b->kind && a->cls == b->cls && a->cls->equals && a->cls->equals(a->ptr, b->ptr);
        else if (a->kind == BoxKind::Engine)
            equal = b->kind == BoxKind::Engine && a->handle.Raw() == b->handle.Raw() &&
                    a->handle.Token() == b->handle.Token();
        else
            equal = a->owner == b->owner;
    }
    lua_pushboolean(L, equal);
    return 1;
}

int BoxToString(lua_State* L) {
    const Box* box = ToBox(L, 1);
    if (!box || !box->cls) {
        lua_pushliteral(L, "userdata");
        return 1;
    }
    const ClassInfo* cls = box->cls;
    if (box->kind == BoxKind::Engine && box->handle.Token()) {
        lua_pushfstring(L, "%s: %s%s", cls->shortName.c_str(), box->handle.Token()->name.c_str(),
                        box->handle.IsAlive() ? "" : " (destroyed)");
        return 1;
    }
    if (box->kind != BoxKind::Value || cls->fields.empty()) {
        lua_pushfstring(L, "%s: %p", cls->shortName.c_str(), box->ptr);
        return 1;
    }
    lua_settop(L, 1);
    lua_pushfstring(L, "%s(", cls->bound() ? cls->name.c_str() : cls->shortName.c_str());
    int pieces = 1;
    for (std::size_t i = 0; i < cls->fields.size(); ++i) {
        if (i) {
            lua_pushliteral(L, ", ");
            ++pieces;
        }
        if (cls->fields[i]->Invoke(L, 2) != 1) return lua_error(L);
        if (!lua_isstring(L, -1)) {
            lua_pop(L, 1);
            lua_pushliteral(L, "?");
        }
        lua_tostring(L, -1);
        ++pieces;
    }
    lua_pushliteral(L, ")");
    lua_concat(L, pieces + 1);
    return 1;
}

// ---- class table metamethods ----

int StaticIndex(lua_State* L) {
    if (const OverloadSet* set = AccessorFor(L)) {
        lua_settop(L, 0);
        return CallAccessor(L, set, 1);
    }
    const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
    for (const ClassInfo* c = cls->base; c; c = c->base) {
        if (c->classTable == LUA_NOREF) continue;
        lua_rawgeti(L, LUA_REGISTRYINDEX, c->classTable);
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1)) return 1;
        lua_pop(L, 2);
    }
    lua_pushnil(L);
    return 1;
}

int StaticNewIndex(lua_State* L) {
    const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
    return NewIndex(L, cls->staticGetters, cls->name.c_str(), "cannot add '%s' to the class %s", true);
}

int ClassToString(lua_State* L) {
    const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    lua_pushfstring(L, "class %s", cls->name.c_str());
    return 1;
}

// ---- the call boundary ----

void ThrowBadArgument(const OverloadSet& set, int number, const TypeMismatch& mismatch) {
    if (set.kind == SetKind::Setter || set.kind == SetKind::StaticSetter)
        throw BindError("bad value for '" + set.display + "' (" + mismatch.what() + ")");
    throw BindError("bad argument #" + std::to_string(number) + " to '" + set.display + "' (" + mismatch.what() + ")");
}

void ThrowBadSelf(lua_State* L, const OverloadSet& set, const Box* box) {
    if (box && box->cls && box->kind == BoxKind::Engine && !box->handle.IsAlive())
        throw BindError(DestroyedText(*box) + " (" + set.member + ")");
    throw BindError("calling '" + set.display + "' on bad self (" + set.cls->DisplayName() + " expected, got " +
                    TypeNameAt(L, 1) + "; use ':' to call a method)");
}

const Invoker& OverloadSet::ChooseAmong(lua_State* L, int first) const {
    const int count = std::max(0, lua_gettop(L) - first + 1);
    for (const bool exact : {true, false})
        for (const auto& o : overloads)
            if (o->Accepts(L, first, count, exact)) return *o;
    std::string given;
    for (int i = 0; i < count; ++i) given += (i ? ", " : "") + TypeNameAt(L, first + i);
    std::string text = "no overload of '" + display + "' takes (" + given + "); candidates: ";
    BindRecord::Member m;
    m.name = member;
    m.kind = BindRecord::MemberKind::Method;
    for (std::size_t i = 0; i < overloads.size(); ++i) {
        m.overloads = {overloads[i]->signature};
        text += (i ? "; " : "") + runtime->record.Resolve(m.Signature());
    }
    throw BindError(text);
}

int OverloadSet::Invoke(lua_State* L, int first) const {
    ActiveThread scope(*life, L);
    return CatchInFrame(L, display.c_str(), [&] { return Choose(L, first).Call(L, *this, first); });
}

template <int First>
int Dispatch(lua_State* L) {
    const auto* set = static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
    return RaiseIfFailed(L, set->Invoke(L, First));
}
template int Dispatch<1>(lua_State* L);
template int Dispatch<2>(lua_State* L);

int CallAccessor(lua_State* L, const OverloadSet* set, int first) { return RaiseIfFailed(L, set->Invoke(L, first)); }

}  // namespace lua::detail
