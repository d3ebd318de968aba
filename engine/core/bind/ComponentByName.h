#pragma once
// GetComponent(typeName) as scripts call it: the first live component of the object whose class name
// is `typeName`, either in full ("Thistlecombe.LuaManager") or its last segment ("LuaManager").

#include <string>

#include "engine/core/GameObject.h"

namespace lua {

// Whether the class name `name` is `typeName` in full or its last segment is.
inline bool NamesType(const std::string& name, const std::string& typeName) {
    const auto dot = name.rfind('.');
    return name == typeName || (dot != std::string::npos && name.compare(dot + 1, std::string::npos, typeName) == 0);
}

inline engine::Component* ComponentByName(const engine::GameObject& go, const std::string& typeName) {
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        engine::Component& c = go.componentAt(i);
        if (!c.IsDestroyPending() && NamesType(c.TypeName(), typeName)) return &c;
    }
    return nullptr;
}

}  // namespace lua
