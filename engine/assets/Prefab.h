#pragma once
// A prefab: a template object tree, read and checked once from a file or a text, instantiated any
// number of times. The file holds one object, in the scene file format (SceneLoader.h):
//
//   {"prefab": {"name": "Card", "rect": true, "components": [...], "children": [...]}}
//
// References inside a prefab start at its root object ("Card/Face") and lead to the same instance's
// objects. Copies share the checked template; the template owns no engine objects.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Instantiate.h"

namespace engine {

class GameObject;
class Transform;

namespace detail {
class SceneDocument;
}

class Prefab {
public:
    // Read and check the whole template (field values and references too). Throw SceneError.
    static Prefab FromFile(const std::string& path);
    static Prefab FromText(std::string_view text, const std::string& label = "<text>");

    // The root object's name; an instance carries the same name.
    const std::string& name() const;
    const std::string& source() const;

    // A new tree under `parent` (nullptr: at the root of the current engine's scene). When it ends up
    // active, Awake and OnEnable of its components run before this returns, Start in the next frame.
    GameObject& Instantiate(Transform* parent = nullptr) const;

private:
    explicit Prefab(std::shared_ptr<const detail::SceneDocument> document);
    std::shared_ptr<const detail::SceneDocument> _document;
};

inline GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr) { return prefab.Instantiate(parent); }

}  // namespace engine
