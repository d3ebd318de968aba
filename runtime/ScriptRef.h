#pragma once
// A counted reference to any script value that keeps its identity: a table a script handed to the host
// goes back to the scripts as that very table (its fields, metatable and later changes all seen),
// where lua::Value would have copied it. Host components keep the script-side objects that belong to
// them this way (a grid cell's script object, made by a constructor function and passed back to every
// refresh):
//
//   std::vector<lua::ScriptRef> made = ctor.CallForReferences(cellObject);   // the constructor's results
//   lua::ScriptRef self = made.empty() ? lua::ScriptRef() : made.front();
//   refresh.Call(self, cell);                                               // the same table again
//
// Copies share one registry reference, given up when the last copy goes. It is alive while it is set
// to a value other than nil and its state is open; pushed when not alive it goes as nil. Bound
// functions take and return it as "any". Main thread only, like the state.

#include <memory>
#include <string>

struct lua_State;

namespace lua {

class Value;

namespace detail {
struct Lifeline;
struct RegistryRef;
}  // namespace detail

class ScriptRef {
public:
    ScriptRef() = default;

    // Set to a value other than nil, not released, and its state still open.
    bool IsAlive() const;
    explicit operator bool() const { return IsAlive(); }
    // Drops this copy's share; this copy is no longer alive (other copies are unaffected).
    void Release() { _ref.reset(); }

    // The value's Lua type ("table", "userdata", "function", ...), "nil" when not alive.
    std::string TypeName() const;
    // A copy of the value by lua::Value's rules (a table becomes an Array or a Table), for looking
    // inside it from the host; nil when not alive.
    Value ToValue() const;
    // True when both refer to the same Lua value (false when either is not alive).
    bool SameAs(const ScriptRef& other) const;

    // Internal: a reference to the value at `index` (nil gives one that is not alive).
    static ScriptRef FromStack(lua_State* L, int index);
    // Internal: pushes the referenced value onto `L`; false (nothing pushed) if not alive. Throws
    // ScriptError of kind Host for a value of another state.
    bool Push(lua_State* L) const;

private:
    std::shared_ptr<detail::RegistryRef> _ref;
};

}  // namespace lua
