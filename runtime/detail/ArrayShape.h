#pragma once
// How a Lua table reads as a C++ sequence: by its highest positive integer key, so that the items keep
// their places and a nil inside ({1, nil, 3}) stays a gap rather than ending the array (as the length
// operator may). Every conversion of a table to a sequence goes by this.
//
// A table whose highest key is far beyond its number of items ({[1e9] = 1}) does not read as an array:
// filling it would allocate for the gaps.

#include <lua.hpp>

#include <cstddef>
#include <string>

namespace lua::detail {

struct ArrayShape {
    // At most this many gaps beyond twice the number of items.
    static constexpr std::size_t kSlack = 64;

    double highest = 0;       // the highest positive integer key, 0 when there is none
    std::size_t items = 0;    // keys that are positive integers
    bool onlyIndices = true;  // no other key

    bool TooSparse() const {
        return highest > 2.0 * static_cast<double>(items) + static_cast<double>(kSlack);
    }
    // The number of slots to read, 1 .. length; valid when not TooSparse.
    std::size_t length() const { return static_cast<std::size_t>(highest); }
    // "a table with highest index 1000000000 and 1 item is too sparse for an array"
    std::string SparseText() const;
};

// Scans the table at the absolute `index` with lua_next (needs 2 free stack slots).
ArrayShape ScanArray(lua_State* L, int index);

}  // namespace lua::detail
