#include "engine/core/Instantiate.h"

#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"

namespace engine {

namespace {

// "Root/Child/Leaf" of an object inside the tree being cloned, for error messages.
std::string PathIn(const GameObject& root, const GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t && &t->gameObject() != &root; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return &go == &root ? path : root.name() + "/" + path;
}

struct Pair {
    const Component* original;
    Component* clone;
    const ComponentRegistry::Entry* entry;
};

// Every component of the tree has a copier, or the whole clone is refused before anything is made.
void CheckClonable(const GameObject& root, const GameObject& go) {
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        const Component& c = go.componentAt(i);
        if (c.IsDestroyPending() || &c == &go.transform()) continue;
        const ComponentRegistry::Entry* entry = ComponentRegistry::FindByType(std::type_index(typeid(c)));
        if (!entry)
            throw CloneError("cannot clone '" + PathIn(root, go) + "': its " + c.TypeName() +
                             " is not a registered component type");
        if (!entry->copy)
            throw CloneError("cannot clone '" + PathIn(root, go) + "': component type '" + entry->name +
                             "' registers no copier");
    }
    for (const Transform* child : go.transform().children()) CheckClonable(root, child->gameObject());
}

void CopyTransform(const Transform& from, Transform& to) {
    to.localPosition = from.localPosition;
    to.localEulerAngles = from.localEulerAngles;
    to.localScale = from.localScale;
    auto* rectFrom = dynamic_cast<const RectTransform*>(&from);
    auto* rectTo = dynamic_cast<RectTransform*>(&to);
    if (!rectFrom || !rectTo) return;
    rectTo->SetAnchorMin(rectFrom->anchorMin());
    rectTo->SetAnchorMax(rectFrom->anchorMax());
    rectTo->SetPivot(rectFrom->pivot());
    rectTo->SetSizeDelta(rectFrom->sizeDelta());
    rectTo->SetAnchoredPosition3D(rectFrom->anchoredPosition3D());
}

class TreeCloner {
public:
    explicit TreeCloner(Engine& engine) : _engine(engine) {}

    GameObject& CloneObject(const GameObject& from, Transform* parent) {
        const bool rect = dynamic_cast<const RectTransform*>(&from.transform()) != nullptr;
        GameObject& to = _engine.CreateGameObject(from.name(), parent, rect);
        if (!_root) _root = &to;  // from here on, a failure throws the whole clone away
        to.layer = from.layer;
        CopyTransform(from.transform(), to.transform());
        if (!from.activeSelf()) to.SetActive(false);
        _map.Add(from, to);
        _map.Add(from.transform(), to.transform());
        for (std::size_t i = 0; i < from.componentCount(); ++i) {
            const Component& c = from.componentAt(i);
            if (c.IsDestroyPending() || &c == &from.transform()) continue;
            const ComponentRegistry::Entry* entry = ComponentRegistry::FindByType(std::type_index(typeid(c)));
            Component& made = to.AddComponent(entry->make());
            if (auto* b = dynamic_cast<const Behaviour*>(&c)) static_cast<Behaviour&>(made).SetEnabled(b->enabled());
            _map.Add(c, made);
            _pairs.push_back({&c, &made, entry});
        }
        for (const Transform* child : from.transform().children()) CloneObject(child->gameObject(), &to.transform());
        return to;
    }

    // Fields last, once every object of the clone exists to be referred to.
    void CopyFields() {
        for (const Pair& p : _pairs) {
            try {
                p.entry->copy(*p.original, *p.clone, _map);
            } catch (const std::exception& e) {
                throw CloneError("cannot clone the " + p.entry->name + " of '" + p.original->gameObject().name() +
                                 "': " + e.what());
            }
        }
    }

    GameObject* root() const { return _root; }

private:
    Engine& _engine;
    GameObject* _root = nullptr;
    CloneMap _map;
    std::vector<Pair> _pairs;
};

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    if (original.IsDestroyPending())
        throw CloneError("cannot clone '" + original.name() + "': it is being destroyed");
    CheckClonable(original, original);
    Engine& engine = parent ? parent->gameObject().engine() : original.engine();
    TreeCloner cloner(engine);
    std::vector<GameObject*> roots;
    engine.BeginBuild();
    try {
        cloner.CloneObject(original, parent);
        roots.push_back(cloner.root());
        cloner.CopyFields();
    } catch (...) {
        if (cloner.root() && roots.empty()) roots.push_back(cloner.root());
        engine.EndBuild(roots, false);
        throw;
    }
    engine.EndBuild(roots, true);
    return *cloner.root();
}

namespace detail {

Component& CloneCounterpart(const GameObject& original, GameObject& clone, const Component& component) {
    if (&component == &original.transform()) return clone.transform();
    std::size_t place = 0;
    for (std::size_t i = 0; i < original.componentCount(); ++i) {
        const Component& c = original.componentAt(i);
        if (c.IsDestroyPending()) continue;
        if (&c == &component) return clone.componentAt(place);
        ++place;
    }
    throw CloneError("the component to clone is not on '" + original.name() + "'");
}

}  // namespace detail

}  // namespace engine
