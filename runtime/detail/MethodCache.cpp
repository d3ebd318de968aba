#include "runtime/detail/MethodCache.h"

#include "runtime/detail/ReserveStack.h"

namespace lua::detail {

namespace {

int Intern(lua_State* L, std::string_view text) {
    lua_pushlstring(L, text.data(), text.size());
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

}  // namespace

std::string MethodCache::Dotted(std::string_view module, std::string_view function) {
    std::string name;
    name.reserve(module.size() + 1 + function.size());
    name.append(module).append(1, '.').append(function);
    return name;
}

void MethodCache::Clear() {
    _last = nullptr;
    _slots.assign(kInitialSlots, nullptr);
    _entries.clear();
}

const MethodCache::Entry* MethodCache::Search(lua_State* L, std::string_view module, std::string_view function) {
    const std::uint64_t hash = Hash(module, function);
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = hash & mask; const Entry* entry = _slots[i]; i = (i + 1) & mask) {
        if (entry->hash == hash && Same(entry->function, function) && Same(entry->module, module))
            return _last = entry;
    }
    if (_entries.size() >= kCapacity) return nullptr;
    return _last = &Add(L, module, function, hash);
}

MethodCache::Entry& MethodCache::Add(lua_State* L, std::string_view module, std::string_view function,
                                     std::uint64_t hash) {
    Entry entry;
    entry.module = module;
    entry.function = function;
    entry.dotted = Dotted(module, function);
    entry.hash = hash;
    entry.simple = !module.empty() && !function.empty() && module.find('.') == std::string_view::npos &&
                   function.find('.') == std::string_view::npos;
    if ((_entries.size() + 1) * 2 > _slots.size()) {
        // Twice the slots, every entry placed again.
        _slots.assign(_slots.size() * 2, nullptr);
        for (Entry& placed : _entries) Place(&placed);
    }
    if (entry.simple) {
        ReserveStack(L, 1);
        entry.moduleKey = Intern(L, module);
        entry.functionKey = Intern(L, function);
    }
    Entry& added = _entries.emplace_back(std::move(entry));
    Place(&added);
    return added;
}

void MethodCache::Place(Entry* entry) {
    const std::size_t mask = _slots.size() - 1;
    std::size_t i = entry->hash & mask;
    while (_slots[i]) i = (i + 1) & mask;
    _slots[i] = entry;
}

}  // namespace lua::detail
