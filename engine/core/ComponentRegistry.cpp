#include "engine/core/ComponentRegistry.h"

#include <map>
#include <mutex>
#include <stdexcept>


namespace engine {

namespace {

struct Storage {
    std::mutex mutex;
    std::map<std::string, ComponentRegistry::Entry, std::less<>> byName;
};

Storage& TheStorage() {
    static Storage storage;
    return storage;
}

bool Add(ComponentRegistry::Entry entry) {
    Storage& s = TheStorage();
    std::lock_guard lock(s.mutex);
    if (entry.name.empty()) throw std::logic_error("a component type needs a name");
    if (!entry.make) throw std::logic_error("component type '" + entry.name + "' has no factory");
    auto it = s.byName.find(entry.name);
    if (it != s.byName.end()) {
        if (it->second.type == entry.type) return true;
        throw std::logic_error("component type name '" + entry.name + "' is registered already for another type");
    }
    std::string name = entry.name;
    s.byName.emplace(std::move(name), std::move(entry));
    return true;
}

}  // namespace

bool ComponentRegistry::Register(Entry entry) {
    return Add(std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    Storage& s = TheStorage();
    std::lock_guard lock(s.mutex);
    auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry& ComponentRegistry::Get(std::string_view name) {
    if (const Entry* entry = Find(name)) return *entry;
    std::string known;
    for (auto& n : Names()) known += (known.empty() ? "" : ", ") + n;
    throw UnknownComponentError("unknown component type '" + std::string(name) + "' (registered: " + known + ")");
}

const ComponentRegistry::Entry* ComponentRegistry::FindByType(std::type_index type) {
    Storage& s = TheStorage();
    std::lock_guard lock(s.mutex);
    for (auto& [name, entry] : s.byName)
        if (entry.type == type) return &entry;
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    Storage& s = TheStorage();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> names;
    for (auto& [name, entry] : s.byName) names.push_back(name);
    return names;
}

}  // namespace engine
