#pragma once
// The schemas that sproto.core has made and not yet deleted, for the whole process. Scripts hold bare
// pointers to schemas and types (as sproto.lua expects), so every call checks its pointer here first:
// a deleted schema or a pointer that never was one is refused with an error instead of being read.
// It also keeps the slots of saveproto/loadproto, through which states share one schema. Every
// function may be called from any thread.

#include <cstddef>
#include <memory>

#include "luamods/sproto/Schema.h"

namespace sproto {

class SchemaRegistry {
public:
    static constexpr int kSlots = 16;

    // Takes the schema in; it lives until Delete.
    static const Schema* Add(std::unique_ptr<Schema> schema);
    // Frees the schema and empties the slots that held it; false when it is not a live schema.
    static bool Delete(const void* schema);
    static bool IsSchema(const void* pointer);
    static bool IsType(const void* pointer);
    // Keeps a live schema in `slot` (0 to kSlots - 1); false for a bad slot or pointer.
    static bool Save(const void* schema, int slot);
    // The schema in `slot`, or nullptr.
    static const Schema* Load(int slot);
};

}  // namespace sproto
