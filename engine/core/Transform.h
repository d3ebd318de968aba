#pragma once
// Position, scale and rotation of a scene object, and its place in the object tree. Every object has
// exactly one, created with the object.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/core/TypeName.h"

namespace engine {

class Transform : public Component {
public:
    ENGINE_TYPE_NAME("Transform")

    Transform* parent() const { return _parent; }
    // Moves this object under `parent` (nullptr: to the root), keeping its local values.
    void SetParent(Transform* parent);
    int childCount() const { return static_cast<int>(_children.size()); }
    // The child at `index`, or nullptr when out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // The descendant reached by a "/"-separated path of child names; nullptr if absent.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    Vector3 localPosition;
    Vector3 localScale = Vector3::one();
    Vector3 localEulerAngles;

    // The position in the world: the local position of this object and its ancestors, scaled.
    Vector3 position() const;
    void SetPosition(Vector3 world);

private:
    friend class GameObject;
    friend class Engine;
    void Detach();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

}  // namespace engine
