#include "runtime/detail/Box.h"

namespace lua::detail {

namespace {

// Walks from the box's class up its bound bases until `matches` accepts one; engine objects fall back on
// `fromObject` (a dynamic cast).
template <class Match>
void* Walk(const Box& box, Match matches, void* (*fromObject)(engine::Object*)) {
    void* p = box.ptr;
    for (const ClassInfo* c = box.cls; c; c = c->base) {
        if (matches(*c)) return p;
        if (!c->base) break;
        p = c->upcast(p);
    }
    if (box.kind == BoxKind::Engine && fromObject)
        if (engine::Object* o = box.handle.TryGet()) return fromObject(o);
    return nullptr;
}

}  // namespace

void* UpCastWalking(const Box& box, const ClassInfo& target) {
    return Walk(box, [&](const ClassInfo& c) { return &c == &target; }, target.fromObject);
}

void* UpCast(const Box& box, const std::type_info& target, void* (*fromObject)(engine::Object*)) {
    return Walk(box, [&](const ClassInfo& c) { return c.type == target; }, fromObject);
}

std::string DestroyedText(const Box& box) {
    const auto& token = box.handle.Token();
    const std::string type = token && !token->typeName.empty() ? token->typeName : box.cls->shortName;
    return "the " + type + " '" + (token ? token->name : std::string()) + "' has been destroyed";
}

std::string TypeNameAt(lua_State* L, int index) {
    if (const Box* box = ToBox(L, index); box && box->cls) return box->cls->shortName;
    return luaL_typename(L, index);
}

}  // namespace lua::detail
