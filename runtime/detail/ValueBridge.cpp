#include "runtime/detail/ValueBridge.h"

#include <stdexcept>

#include "runtime/ScriptError.h"
#include "runtime/detail/ArrayShape.h"
#include "runtime/detail/Box.h"
#include "runtime/detail/ReserveStack.h"
#include "runtime/detail/Runtime.h"

namespace lua::detail {

namespace {

constexpr int kMaxDepth = 32;

Value ToValueAt(lua_State* L, int index, int depth);

Value TableToValue(lua_State* L, int index, int depth) {
    if (depth > kMaxDepth) throw std::runtime_error("a table nested more than 32 deep (a cycle?)");
    ReserveStack(L, 4);
    const ArrayShape shape = ScanArray(L, index);
    if (shape.onlyIndices && !shape.TooSparse()) {
        const std::size_t length = shape.length();
        Value::Array items;
        items.reserve(length);
        for (std::size_t i = 1; i <= length; ++i) {
            lua_rawgeti(L, index, static_cast<int>(i));
            items.push_back(ToValueAt(L, lua_gettop(L), depth + 1));
            lua_pop(L, 1);
        }
        return Value(std::move(items));
    }
    Value::Table fields;
    lua_pushnil(L);
    while (lua_next(L, index)) {
        const int keyType = lua_type(L, -2);
        if (keyType == LUA_TSTRING || keyType == LUA_TNUMBER) {
            lua_pushvalue(L, -2);  // tostring on a copy: converting the key itself would break lua_next
            std::size_t size = 0;
            const char* key = lua_tolstring(L, -1, &size);
            std::string name(key, size);
            lua_pop(L, 1);
            fields.insert_or_assign(std::move(name), ToValueAt(L, lua_gettop(L), depth + 1));
        }
        lua_pop(L, 1);
    }
    return Value(std::move(fields));
}

Value ToValueAt(lua_State* L, int index, int depth) {
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN: return Value(lua_toboolean(L, index) != 0);
        case LUA_TNUMBER: return Value(static_cast<double>(lua_tonumber(L, index)));
        case LUA_TSTRING: {
            std::size_t size = 0;
            const char* text = lua_tolstring(L, index, &size);
            return Value(std::string(text, size));
        }
        case LUA_TTABLE: return TableToValue(L, index, depth);
        case LUA_TFUNCTION: return Value(Function::FromStack(L, index));
        case LUA_TUSERDATA: {
            const Box* box = ToBox(L, index);
            if (!box || !box->cls) return {};
            switch (box->kind) {
                case BoxKind::Engine:
                    return Value(ObjectRef(ObjectRef::Kind::Engine, box->handle, nullptr, box->ptr, box->cls->type));
                case BoxKind::Shared:
                    return Value(ObjectRef(ObjectRef::Kind::Shared, {}, box->owner, box->ptr, box->cls->type));
                case BoxKind::Value: {
                    if (!box->cls->clone) return {};
                    auto copy = box->cls->clone(box->ptr);
                    void* raw = copy.get();
                    return Value(ObjectRef(ObjectRef::Kind::Copy, {}, std::move(copy), raw, box->cls->type));
                }
            }
            return {};
        }
        default: return {};
    }
}

}  // namespace

void PushValue(lua_State* L, const Value& value) {
    const auto& v = value.storage();
    switch (value.type()) {
        case Value::Type::Nil: lua_pushnil(L); return;
        case Value::Type::Boolean: lua_pushboolean(L, std::get<bool>(v)); return;
        case Value::Type::Integer: lua_pushnumber(L, static_cast<lua_Number>(std::get<std::int64_t>(v))); return;
        case Value::Type::Number: lua_pushnumber(L, std::get<double>(v)); return;
        case Value::Type::String: {
            const auto& s = std::get<std::string>(v);
            lua_pushlstring(L, s.data(), s.size());
            return;
        }
        case Value::Type::Bytes: {
            const auto& b = std::get<ByteString>(v);
            lua_pushlstring(L, b.bytes().data(), b.size());
            return;
        }
        case Value::Type::Array: {
            const auto& items = *std::get<std::shared_ptr<const Value::Array>>(v);
            ReserveStack(L, 3);
            lua_createtable(L, static_cast<int>(items.size()), 0);
            for (std::size_t i = 0; i < items.size(); ++i) {
                PushValue(L, items[i]);
                lua_rawseti(L, -2, static_cast<int>(i + 1));
            }
            return;
        }
        case Value::Type::Table: {
            const auto& fields = *std::get<std::shared_ptr<const Value::Table>>(v);
            ReserveStack(L, 4);
            lua_createtable(L, 0, static_cast<int>(fields.size()));
            for (const auto& [key, item] : fields) {
                lua_pushlstring(L, key.data(), key.size());
                PushValue(L, item);
                lua_rawset(L, -3);
            }
            return;
        }
        case Value::Type::Object:
            Runtime::From(L).PushObjectRef(L, *std::get<std::shared_ptr<const ObjectRef>>(v));
            return;
        case Value::Type::Function:
            if (!std::get<Function>(v).Push(L)) lua_pushnil(L);  // released: not set any more
            return;
        case Value::Type::Reference:
            if (!std::get<ScriptRef>(v).Push(L)) lua_pushnil(L);
            return;
    }
}

Value ToValue(lua_State* L, int index) {
    if (index < 0) index = lua_gettop(L) + index + 1;
    return ToValueAt(L, index, 0);
}

}  // namespace lua::detail
