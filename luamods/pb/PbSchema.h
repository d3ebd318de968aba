#pragma once
// The types loaded from compiled schemas (FileDescriptorSet bytes, as `protoc -o` writes them). Load
// reads the whole set before it adds anything: a set that does not parse leaves the schema as it was.
// Types keep their addresses until they are cleared.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "luamods/pb/PbType.h"

namespace luamods::pb {

class PbSchema {
public:
    struct LoadResult {
        bool ok = false;
        std::size_t offset = 0;  // how far the set was read
        std::string error;
    };

    // Adds the types of a FileDescriptorSet; a type loaded again replaces the old one. `newSlot` hands
    // out the slots where the Lua side keeps interned names and tables.
    LoadResult Load(std::string_view data, const std::function<int(std::string_view)>& newSlot);

    // `name` with or without the leading '.'.
    const PbType* Find(std::string_view name) const;
    void Clear() {
        _types.clear();
        _extensions.clear();
    }
    bool Remove(std::string_view name);
    // Drops one field of a type (an extension for good); false when there is no such field.
    bool RemoveField(std::string_view typeName, std::string_view fieldName);
    // Every type, ordered by name.
    std::vector<const PbType*> Types() const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void Resolve();

    // Keyed by the full name without its leading '.'.
    std::unordered_map<std::string, std::unique_ptr<PbType>, Hash, std::equal_to<>> _types;
    // Every extension loaded, kept apart so that the messages they extend can be loaded before or after.
    std::vector<PbField> _extensions;
};

}  // namespace luamods::pb
