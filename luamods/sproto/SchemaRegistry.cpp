#include "luamods/sproto/SchemaRegistry.h"

#include <array>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace sproto {

namespace {

struct Live {
    std::mutex mutex;
    std::unordered_map<const void*, std::unique_ptr<Schema>> schemas;
    std::unordered_set<const void*> types;
    std::array<const Schema*, SchemaRegistry::kSlots> slots{};
};

Live& State() {
    static Live* live = new Live();  // never destroyed: states may close after static destruction began
    return *live;
}

}  // namespace

const Schema* SchemaRegistry::Add(std::unique_ptr<Schema> schema) {
    Live& live = State();
    std::lock_guard lock(live.mutex);
    const Schema* raw = schema.get();
    for (const Schema::Type& type : raw->types()) live.types.insert(&type);
    live.schemas.emplace(raw, std::move(schema));
    return raw;
}

bool SchemaRegistry::Delete(const void* pointer) {
    std::unique_ptr<Schema> doomed;
    {
        Live& live = State();
        std::lock_guard lock(live.mutex);
        auto it = live.schemas.find(pointer);
        if (it == live.schemas.end()) return false;
        doomed = std::move(it->second);
        live.schemas.erase(it);
        for (const Schema::Type& type : doomed->types()) live.types.erase(&type);
        for (const Schema*& slot : live.slots)
            if (slot == doomed.get()) slot = nullptr;
    }
    return true;
}

bool SchemaRegistry::IsSchema(const void* pointer) {
    Live& live = State();
    std::lock_guard lock(live.mutex);
    return live.schemas.count(pointer) != 0;
}

bool SchemaRegistry::IsType(const void* pointer) {
    Live& live = State();
    std::lock_guard lock(live.mutex);
    return live.types.count(pointer) != 0;
}

bool SchemaRegistry::Save(const void* schema, int slot) {
    if (slot < 0 || slot >= kSlots) return false;
    Live& live = State();
    std::lock_guard lock(live.mutex);
    auto it = live.schemas.find(schema);
    if (it == live.schemas.end()) return false;
    live.slots[std::size_t(slot)] = it->second.get();
    return true;
}

const Schema* SchemaRegistry::Load(int slot) {
    if (slot < 0 || slot >= kSlots) return nullptr;
    Live& live = State();
    std::lock_guard lock(live.mutex);
    return live.slots[std::size_t(slot)];
}

}  // namespace sproto
