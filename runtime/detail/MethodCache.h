#pragma once
// The names State::CallMethod has resolved. For each module and function name it keeps the dotted
// name (for messages and for the general lookup) and the two names as Lua strings held in the
// registry, so that a call finds "Module.function" with two raw reads of already interned keys
// instead of building, splitting and interning the name each time.
//
// The table and the function are read through those keys on every call, not kept: a script that
// replaces its module table or the function (or removes either) is seen by the very next call, at
// the cost of the two reads that are the lookup itself. An entry stays put while the state is open
// (a running call's messages point into it), and all of them go when the state closes. Main thread
// only, like the state.

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace lua::detail {

class MethodCache {
public:
    struct Entry {
        std::string module;
        std::string function;
        std::string dotted;           // "module.function"
        int moduleKey = LUA_NOREF;    // registry references to the two names as Lua strings
        int functionKey = LUA_NOREF;
        // Both names are non-empty and free of dots: the raw two-step lookup applies. Other names take
        // the general lookup of their dotted name, as CallFunction does.
        bool simple = false;
        std::uint64_t hash = 0;
    };

    // At most this many names are kept; calls by further names build their dotted name each time.
    static constexpr std::size_t kCapacity = 1024;

    MethodCache() : _slots(kInitialSlots, nullptr) {}

    // The entry for `module`.`function`, made on first use (interning both names on `L`, which needs
    // room for one value); nullptr when the cache is full. The entry found last is tried first: the
    // host tends to send one notification many times over (every message a socket receives).
    const Entry* Find(lua_State* L, std::string_view module, std::string_view function) {
        if (_last && Same(_last->module, module) && Same(_last->function, function)) return _last;
        return Search(L, module, function);
    }

    // "module.function".
    static std::string Dotted(std::string_view module, std::string_view function);

    // Forgets every entry, for a state that is closing: the references go with it.
    void Clear();

private:
    static constexpr std::size_t kInitialSlots = 64;  // a power of two, kept at most half full

    // Reads the first and last bytes of each name (up to eight of each) and their lengths: the host's
    // names differ there, and a collision only costs a comparison more.
    static std::uint64_t Sample(std::string_view s) {
        const std::size_t n = s.size();
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        if (n >= 8) {
            first = Load<std::uint64_t>(s.data());
            last = Load<std::uint64_t>(s.data() + n - 8);
        } else if (n >= 4) {
            first = Load<std::uint32_t>(s.data());
            last = Load<std::uint32_t>(s.data() + n - 4);
        } else if (n > 0) {
            first = static_cast<unsigned char>(s[0]) | static_cast<unsigned char>(s[n / 2]) << 8 |
                    static_cast<unsigned char>(s[n - 1]) << 16;
        }
        return (first * 0x94D049BB133111EBull) ^ (last + n);
    }
    static std::uint64_t Hash(std::string_view module, std::string_view function) {
        std::uint64_t h = Sample(module) * 0x9E3779B97F4A7C15ull ^ Sample(function);
        h *= 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 31);
    }

    // Names are short: word loads compare them faster than a library call does.
    static bool Same(const std::string& a, std::string_view b) {
        const std::size_t n = b.size();
        if (a.size() != n) return false;
        const char* p = a.data();
        const char* q = b.data();
        if (n >= 8) {
            for (std::size_t i = 0; i + 8 < n; i += 8)
                if (Load<std::uint64_t>(p + i) != Load<std::uint64_t>(q + i)) return false;
            return Load<std::uint64_t>(p + n - 8) == Load<std::uint64_t>(q + n - 8);
        }
        if (n >= 4)
            return Load<std::uint32_t>(p) == Load<std::uint32_t>(q) &&
                   Load<std::uint32_t>(p + n - 4) == Load<std::uint32_t>(q + n - 4);
        for (std::size_t i = 0; i < n; ++i)
            if (p[i] != q[i]) return false;
        return true;
    }
    template <class T>
    static T Load(const char* p) {
        T value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    const Entry* Search(lua_State* L, std::string_view module, std::string_view function);
    Entry& Add(lua_State* L, std::string_view module, std::string_view function, std::uint64_t hash);
    void Place(Entry* entry);

    std::deque<Entry> _entries;  // a deque: entries never move
    std::vector<Entry*> _slots;  // open addressing by hash, linear probing; nullptr is free
    const Entry* _last = nullptr;
};

}  // namespace lua::detail
