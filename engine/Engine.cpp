#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Debug.h"

namespace engine {

namespace {
Engine* current = nullptr;

// Pre-order walk of `go` and its descendants.
template <class F>
void ForEachInTree(GameObject& go, F&& f) {
    f(go);
    auto children = go.transform().children();  // copy: `f` may reparent
    for (auto* child : children) ForEachInTree(child->gameObject(), f);
}
}  // namespace

Engine::Engine() : _previous(current) { current = this; }

Engine::~Engine() {
    // Everything goes, with the callbacks of a normal destruction: first the objects marked to survive
    // scene changes (the application's own, which may still reach into the scene while they close),
    // then the scene, each group in creation order.
    for (bool persistent : {true, false}) {
        while (true) {
            GameObject* root = nullptr;
            for (auto& go : _objects)
                if (!go->transform().parent() && go->_dontDestroyOnLoad == persistent) {
                    root = go.get();
                    break;
                }
            if (!root) break;
            DestroyTreeNow(*root, true);
        }
    }
    while (!_objects.empty()) DestroyTreeNow(_objects.front()->transform().root().gameObject(), true);
    _routines.StopAll();
    current = _previous;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

Engine* Engine::TryCurrent() { return current; }

void Engine::Invoke(Object& target, const std::function<void()>& call) {
    (void)target;
    try {
        call();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

// ---- objects ----

GameObject& Engine::CreateGameObject(std::string name, Transform* parent, bool rect) {
    std::unique_ptr<GameObject> go(new GameObject(*this, std::move(name), rect));
    GameObject& ref = *go;
    _objects.push_back(std::move(go));
    if (parent) ref.transform().SetParent(parent);
    return ref;
}

void Engine::OnComponentAttached(Component& component) {
    if (_building || !component.gameObject().activeInHierarchy()) return;
    component._awoken = true;
    Invoke(component, [&] { component.Awake(); });
    if (auto* b = dynamic_cast<Behaviour*>(&component); b && b->_enabled && !b->IsDestroyPending() &&
                                                       component.gameObject().activeInHierarchy())
        EnableBehaviour(*b);
}

void Engine::EnableBehaviour(Behaviour& b) {
    if (b._enableNotified) return;
    b._enableNotified = true;
    Invoke(b, [&] { b.OnEnable(); });
}

void Engine::DisableBehaviour(Behaviour& b) {
    if (!b._enableNotified) return;
    b._enableNotified = false;
    Invoke(b, [&] { b.OnDisable(); });
}

void Engine::SetHierarchyActive(GameObject& root, bool active) {
    if (_building) return;
    if (active) Activate(root);
    else Deactivate(root);
}

void Engine::Activate(GameObject& go) {
    if (!go._activeSelf || go.IsDestroyPending()) return;
    for (std::size_t i = 0; i < go._components.size(); ++i) {
        Component& c = *go._components[i];
        if (c.IsDestroyPending()) continue;
        if (!c._awoken) {
            c._awoken = true;
            Invoke(c, [&] { c.Awake(); });
        }
        if (!go.activeInHierarchy()) return;  // Awake may deactivate its own object
        if (auto* b = dynamic_cast<Behaviour*>(&c); b && b->_enabled) EnableBehaviour(*b);
    }
    auto children = go.transform().children();
    for (auto* child : children) Activate(child->gameObject());
}

void Engine::Deactivate(GameObject& go) {
    // The object whose flag changed is processed whatever its own flag says; below it, an object that
    // was inactive already had nothing enabled.
    for (std::size_t i = 0; i < go._components.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(go._components[i].get())) {
            DisableBehaviour(*b);
            _routines.StopOwnedBy(*b);
        }
    }
    auto children = go.transform().children();
    for (auto* child : children)
        if (child->gameObject()._activeSelf) Deactivate(child->gameObject());
}

void Engine::Destroy(Object& object) {
    if (object._destroyPending) return;
    if (dynamic_cast<Transform*>(&object))
        throw std::logic_error("a transform cannot be destroyed on its own; destroy its object");
    object._destroyPending = true;
    _destroyQueue.emplace_back(&object);
}

void Engine::DestroyImmediate(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) DestroyTreeNow(*go, true);
    else if (auto* c = dynamic_cast<Component*>(&object)) DestroyComponentNow(*c, true);
}

void Engine::DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject()._dontDestroyOnLoad = true; }

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& go : _objects)
        if (!go->transform().parent() && !go->IsDestroyPending()) roots.push_back(go.get());
    return roots;
}

GameObject* Engine::Find(const std::string& name) const {
    if (!name.empty() && name.find('/') != std::string::npos) {
        std::string path = name.front() == '/' ? name.substr(1) : name;
        auto slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (auto* root : RootObjects()) {
            if (root->name() != rootName) continue;
            GameObject* found = root;
            if (slash != std::string::npos) {
                auto* t = root->transform().Find(path.substr(slash + 1));
                found = t ? &t->gameObject() : nullptr;
            }
            if (found && found->activeInHierarchy()) return found;
        }
        return nullptr;
    }
    for (auto& go : _objects)
        if (go->name() == name && !go->IsDestroyPending() && go->activeInHierarchy()) return go.get();
    return nullptr;
}

void Engine::UnloadSceneObjects() {
    for (auto* root : RootObjects())
        if (!root->_dontDestroyOnLoad) DestroyTreeNow(*root, true);
}

void Engine::BeginBuild() { ++_building; }

void Engine::EndBuild(const std::vector<GameObject*>& roots, bool commit) {
    if (_building > 0) --_building;
    if (!commit) {
        for (auto* root : roots) DestroyTreeNow(*root, false);
        return;
    }
    if (_building) return;
    for (auto* root : roots)
        if (root->activeInHierarchy()) Activate(*root);
}

void Engine::DestroyComponentNow(Component& component, bool callbacks) {
    GameObject& go = component.gameObject();
    if (callbacks) {
        if (auto* b = dynamic_cast<Behaviour*>(&component)) {
            DisableBehaviour(*b);
            _routines.StopOwnedBy(*b);
        }
        if (component._awoken) Invoke(component, [&] { component.OnDestroy(); });
    } else if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        _routines.StopOwnedBy(*b);
    }
    auto& list = go._components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyTreeNow(GameObject& root, bool callbacks) {
    root._destroyPending = true;
    std::vector<GameObject*> tree;
    ForEachInTree(root, [&](GameObject& go) {
        go._destroyPending = true;
        tree.push_back(&go);
    });
    if (callbacks) {
        for (auto* go : tree)
            for (std::size_t i = 0; i < go->_components.size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(go->_components[i].get())) DisableBehaviour(*b);
        for (auto* go : tree)
            for (std::size_t i = 0; i < go->_components.size(); ++i) {
                Component& c = *go->_components[i];
                if (auto* b = dynamic_cast<Behaviour*>(&c)) _routines.StopOwnedBy(*b);
                if (c._awoken) Invoke(c, [&] { c.OnDestroy(); });
            }
    }
    for (auto* go : tree)
        for (auto& c : go->_components)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) _routines.StopOwnedBy(*b);
    root.transform().Detach();
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) FreeObject(**it);
}

void Engine::FreeObject(GameObject& go) {
    // Children were freed first; the components go in reverse order of addition, the transform last.
    while (go._components.size() > 1) go._components.pop_back();
    go._components.clear();
    auto it = std::find_if(_objects.begin(), _objects.end(), [&](auto& p) { return p.get() == &go; });
    if (it != _objects.end()) _objects.erase(it);
}

void Engine::ProcessDestroyQueue() {
    while (!_destroyQueue.empty()) {
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& handle : queue) {
            Object* object = handle.TryGet();
            if (!object) continue;  // went with its object
            if (auto* go = dynamic_cast<GameObject*>(object)) DestroyTreeNow(*go, true);
            else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponentNow(*c, true);
        }
    }
}

// ---- frame loop ----

void Engine::Frame(double realNow) {
    Engine* previous = current;
    current = this;
    const double realDelta = _lastReal < 0 ? 0 : std::max(0.0, realNow - _lastReal);
    _lastReal = realNow;
    _time.unscaledDeltaTime = std::min(realDelta, _time.maximumDeltaTime);
    _time.deltaTime = _time.unscaledDeltaTime * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += _time.unscaledDeltaTime;
    _time.realtimeSinceStartup = realNow;
    ++_time.frameCount;

    DeliverMessages();
    RunHooks(FramePhase::Messages);
    RunHooks(FramePhase::Poll);
    _input.BeginFrame();
    RunHooks(FramePhase::Input);
    StartAndUpdate();
    RunHooks(FramePhase::Update);
    _routines.RunFramePhase();
    LateUpdateAll();
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Render);
    _routines.RunEndOfFramePhase();
    RunHooks(FramePhase::EndOfFrame);
    ProcessDestroyQueue();
    current = previous ? previous : this;
}

std::vector<Handle<Behaviour>> Engine::AllBehaviours() const {
    // Handles, because a callback may destroy or add objects while the list is walked.
    std::vector<Handle<Behaviour>> list;
    for (auto& go : _objects)
        for (auto& c : go->_components)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
    return list;
}

namespace {
// Alive, not being destroyed, enabled on an active object, and (when asked) started.
Behaviour* Receiving(const Handle<Behaviour>& handle) {
    Behaviour* b = handle.TryGet();
    if (!b || b->IsDestroyPending() || b->gameObject().IsDestroyPending() || !b->isActiveAndEnabled()) return nullptr;
    return b;
}
}  // namespace

void Engine::StartAndUpdate() {
    // Behaviours added during this pass are not in the list: their Start and first Update come next frame.
    const auto list = AllBehaviours();
    for (auto& h : list)
        if (Behaviour* b = Receiving(h); b && !b->_started) {
            b->_started = true;
            Invoke(*b, [&] { b->Start(); });
        }
    for (auto& h : list)
        if (Behaviour* b = Receiving(h); b && b->_started) Invoke(*b, [&] { b->Update(); });
}

void Engine::LateUpdateAll() {
    for (auto& h : AllBehaviours())
        if (Behaviour* b = Receiving(h); b && b->_started) Invoke(*b, [&] { b->LateUpdate(); });
}

void Engine::SetApplicationPaused(bool paused) {
    _paused = paused;
    for (auto& h : AllBehaviours())
        if (Behaviour* b = Receiving(h)) Invoke(*b, [&] { b->OnApplicationPause(paused); });
}

void Engine::QueueApplicationPause(bool paused) {
    std::lock_guard lock(_messagesMutex);
    _queuedPauses.push_back(paused);
}

void Engine::SendMessage(std::string objectName, std::string method, std::string text) {
    std::lock_guard lock(_messagesMutex);
    _messages.push_back({std::move(objectName), std::move(method), std::move(text)});
}

void Engine::DeliverMessages() {
    std::vector<Message> messages;
    std::vector<bool> pauses;
    {
        std::lock_guard lock(_messagesMutex);
        messages.swap(_messages);
        pauses.swap(_queuedPauses);
    }
    for (bool paused : pauses) SetApplicationPaused(paused);
    for (auto& m : messages) {
        GameObject* go = Find(m.object);
        if (!go) {
            Debug::LogWarning("SendMessage: no active object named '" + m.object + "' for " + m.method);
            continue;
        }
        bool received = false;
        for (std::size_t i = 0; i < go->componentCount(); ++i) {
            Component& c = go->componentAt(i);
            if (c.IsDestroyPending()) continue;
            if (const auto* handler = c.FindMessage(m.method)) {
                received = true;
                auto call = *handler;  // the handler may replace itself
                Invoke(c, [&] { call(m.text); });
            }
        }
        if (!received) Debug::LogWarning("SendMessage " + m.method + " has no receiver on '" + m.object + "'!");
    }
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    int token = _nextHook++;
    _hooks[phase].emplace_back(token, std::move(hook));
    return token;
}

void Engine::RemoveFrameHook(int token) {
    for (auto& [phase, list] : _hooks)
        std::erase_if(list, [token](auto& entry) { return entry.first == token; });
}

void Engine::RunHooks(FramePhase phase) {
    auto it = _hooks.find(phase);
    if (it == _hooks.end()) return;
    auto hooks = it->second;  // a hook may add or remove hooks
    for (auto& [token, hook] : hooks) {
        try {
            hook();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace engine
