/*
 * Keeps the object tree as paired links, a parent pointer in the child and an ordered child list
 * in the parent, and changes both together. Reparenting goes through Detach, and the engine is
 * told when the move changes whether the object is active. World positions are not stored: each
 * call works them out by walking up the parents.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Transform::Detach() {
    if (!_parent) return;
    // From the back: the children made last are the ones most often taken away first.
    auto& siblings = _parent->_children;
    // A reverse iterator's base() lies one past its element, so stepping on once first gives the
    // forward iterator to the element itself.
    if (auto it = std::find(siblings.rbegin(), siblings.rend(), this); it != siblings.rend())
        siblings.erase(std::next(it).base());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent) {
    if (parent == _parent) return;
    // Checked before any link changes, so a refused move leaves the tree intact; a cycle would
    // make the upward walks endless.
    if (parent && (parent == this || parent->IsChildOf(*this)))
        throw std::invalid_argument("cannot make '" + name() + "' a child of its own descendant");
    const bool wasActive = gameObject().activeInHierarchy();
    Detach();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    const bool nowActive = gameObject().activeInHierarchy();
    if (wasActive != nowActive) gameObject().engine().SetHierarchyActive(gameObject(), nowActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    // The index counts places after this object is taken out: in A, B, C, moving A to 1 gives B,
    // A, C.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Empty parts are skipped, so "a//b" equals "a/b", and an empty path gives this object. The first
// child with a matching name is taken without backtracking to a later namesake.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current && start <= path.size()) {
        auto end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty()) {
            const Transform* next = nullptr;
            for (auto* child : current->_children)
                if (!child->gameObject().IsDestroyPending() && child->gameObject().name() == part) {
                    next = child;
                    break;
                }
            current = next;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return const_cast<Transform*>(current == this && !path.empty() ? nullptr : current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

Vector3 Transform::position() const {
    Vector3 p = localPosition;
    for (const Transform* t = _parent; t; t = t->_parent) {
        // With local x 2, parent scale 3 and parent x 10, this gives 2 * 3 + 10 = 16.
        p = Vector3(p.x * t->localScale.x, p.y * t->localScale.y, p.z * t->localScale.z) + t->localPosition;
    }
    return p;
}

void Transform::SetPosition(Vector3 world) {
    if (!_parent) {
        localPosition = world;
        return;
    }
    Vector3 origin = _parent->position();
    Vector3 scale = Vector3::one();
    for (const Transform* t = _parent; t; t = t->_parent)
        scale = Vector3(scale.x * t->localScale.x, scale.y * t->localScale.y, scale.z * t->localScale.z);
    // On an axis scaled to 0 every local value lands on the same world point, so 0 is used instead
    // of dividing.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    Vector3 d = world - origin;
    localPosition = Vector3(div(d.x, scale.x), div(d.y, scale.y), div(d.z, scale.z));
}

}  // namespace engine
