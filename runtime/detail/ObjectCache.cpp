// The object cache: pushing host objects to scripts, one userdata per live object. Engine objects and
// plain host objects are cached by address in a weak-valued table; value types are copied each time.

#include <new>

#include "runtime/ObjectRef.h"
#include "runtime/detail/BindError.h"
#include "runtime/detail/Runtime.h"

namespace lua::detail {

Box& Runtime::NewBox(lua_State* L, std::size_t extra) {
    void* memory = lua_newuserdata(L, sizeof(Box) + extra);
    return *new (memory) Box{};
}

void Runtime::SetBoxMetatable(lua_State* L, ClassInfo& cls) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.metatable);
    lua_setmetatable(L, -2);
}

bool Runtime::LookupCache(lua_State* L, const void* key) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, _cacheRef);
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (lua_type(L, -1) == LUA_TUSERDATA) return true;
    lua_pop(L, 1);
    return false;
}

void Runtime::StoreCache(lua_State* L, const void* key) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, _cacheRef);
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void Runtime::PushEngine(lua_State* L, engine::Object* object, void* typed, ClassInfo& staticClass) {
    ClassInfo* cls = &staticClass;
    void* ptr = typed;
    if (auto it = _byType.find(typeid(*object)); it != _byType.end()) {
        ClassInfo* dynamic = it->second;
        if (dynamic != cls && dynamic->bound() && dynamic->fromObject)
            if (void* p = dynamic->fromObject(object)) {
                cls = dynamic;
                ptr = p;
            }
    }
    if (LookupCache(L, object)) {
        Box* box = static_cast<Box*>(lua_touserdata(L, -1));
        if (box->kind == BoxKind::Engine && box->handle.Token() == object->lifeToken()) {
            if (box->cls != cls && IsBaseOf(box->cls, cls)) {  // first seen as a base class
                box->cls = cls;
                box->ptr = ptr;
                SetBoxMetatable(L, *cls);
            }
            return;
        }
        lua_pop(L, 1);  // a destroyed object that lived at the same address
    }
    Box& box = NewBox(L, 0);
    box.cls = cls;
    box.ptr = ptr;
    box.handle = engine::Handle<engine::Object>(object);
    box.kind = BoxKind::Engine;
    SetBoxMetatable(L, *cls);
    StoreCache(L, object);
}

void Runtime::PushEngineHandle(lua_State* L, const engine::Handle<engine::Object>& handle, void* typed,
                               ClassInfo& staticClass) {
    if (engine::Object* object = handle.TryGet()) return PushEngine(L, object, typed, staticClass);
    if (!handle.Raw() || !handle.Token()) {
        lua_pushnil(L);
        return;
    }
    // A destroyed object: its userdata if scripts still hold it, else a fresh one that reports it.
    if (LookupCache(L, handle.Raw())) {
        Box* box = static_cast<Box*>(lua_touserdata(L, -1));
        if (box->kind == BoxKind::Engine && box->handle.Token() == handle.Token()) return;
        lua_pop(L, 1);
    }
    Box& box = NewBox(L, 0);
    box.cls = &staticClass;
    box.ptr = typed;
    box.handle = handle;
    box.kind = BoxKind::Engine;
    SetBoxMetatable(L, staticClass);
}

void Runtime::PushShared(lua_State* L, std::shared_ptr<void> owner, void* typed, const void* identity,
                         ClassInfo& cls) {
    if (LookupCache(L, identity)) {
        Box* box = static_cast<Box*>(lua_touserdata(L, -1));
        if (box->kind == BoxKind::Shared) {
            if (box->cls != &cls && IsBaseOf(box->cls, &cls)) {
                box->cls = &cls;
                box->ptr = typed;
                SetBoxMetatable(L, cls);
            }
            return;
        }
        lua_pop(L, 1);
    }
    Box& box = NewBox(L, 0);
    box.cls = &cls;
    box.ptr = typed;
    box.owner = std::move(owner);
    box.kind = BoxKind::Shared;
    SetBoxMetatable(L, cls);
    StoreCache(L, identity);
}

void Runtime::PushCopy(lua_State* L, const void* value, ClassInfo& cls) {
    if (!cls.copy) throw BindError("the type " + cls.shortName + " cannot be copied into a script");
    const std::size_t offset = ValueOffset(cls.align);
    void* memory = lua_newuserdata(L, offset + cls.size);
    Box* box = new (memory) Box{};
    void* storage = static_cast<char*>(memory) + offset;
    cls.copy(storage, value);  // if this throws, the box has no metatable yet and owns nothing
    box->cls = &cls;
    box->ptr = storage;
    box->kind = BoxKind::Value;
    SetBoxMetatable(L, cls);
}

void Runtime::PushObjectRef(lua_State* L, const ObjectRef& ref) {
    switch (ref.kind()) {
        case ObjectRef::Kind::Engine:
            PushEngineHandle(L, ref.handle(), ref.pointer(), Ensure(L, ref.type()));
            return;
        case ObjectRef::Kind::Shared: {
            const void* identity = ref.pointer();
            PushShared(L, ref.shared(), ref.pointer(), identity, Ensure(L, ref.type()));
            return;
        }
        case ObjectRef::Kind::Copy: {
            ClassInfo* cls = Find(ref.type());
            if (!cls || !cls->copy) throw BindError("a value of an unbound type cannot be given to a script");
            PushCopy(L, ref.pointer(), *cls);
            return;
        }
    }
}

}  // namespace lua::detail
