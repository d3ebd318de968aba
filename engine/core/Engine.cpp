#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/FrameHookTable.h"
#include "engine/core/MainThread.h"

namespace engine {

namespace {
// The engines of this thread, innermost last: the last one made, or the one running a frame or being
// destroyed, is current.
thread_local std::vector<Engine*> currentEngines;

// Makes an engine current on this thread for a scope.
class CurrentScope {
public:
    explicit CurrentScope(Engine* engine) { currentEngines.push_back(engine); }
    ~CurrentScope() { currentEngines.pop_back(); }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;
};

// Debug builds stop a use of `engine` on another thread than its own.
void CheckOwnThread(const Engine& engine, const char* what) {
#ifndef NDEBUG
    if (!engine.IsMainThread()) detail::MainThreadViolation(what);
#else
    (void)engine;
    (void)what;
#endif
}

// Pre-order walk of `root` and its descendants, without recursion, so a deep chain cannot exhaust the
// stack. `f` may not reparent.
template <class F>
void ForEachInTree(GameObject& root, F&& f) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        f(*go);
        const auto& children = go->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
}

// The systems every engine starts with; registered from static initialisers, read when an engine is made.
std::vector<void (*)(Engine&)>& StartupSystems() {
    static std::vector<void (*)(Engine&)> makers;
    return makers;
}
std::mutex& StartupSystemsMutex() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

Engine::Engine() : _mainThread(std::this_thread::get_id()), _hooks(std::make_shared<detail::FrameHookTable>()) {
    detail::NoteEngineThread();
    currentEngines.push_back(this);
    std::vector<void (*)(Engine&)> makers;
    {
        std::lock_guard lock(StartupSystemsMutex());
        makers = StartupSystems();
    }
    for (auto make : makers) make(*this);
}

void Engine::AddStartupSystem(void (*make)(Engine&)) {
    std::lock_guard lock(StartupSystemsMutex());
    StartupSystems().push_back(make);
}

std::size_t Engine::NextSystemId() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

EngineSystem& Engine::AddSystem(std::size_t id, std::unique_ptr<EngineSystem> system) {
    CheckOwnThread(*this, "engine::Engine::System");
    if (_systemSlots.size() <= id) _systemSlots.resize(id + 1, nullptr);
    EngineSystem& ref = *system;
    _systemSlots[id] = &ref;
    _systems.push_back(std::move(system));
    return ref;
}

void Engine::DestroySystems() {
    // The last made goes first; one that reaches for another while it goes still finds it.
    while (!_systems.empty()) {
        std::unique_ptr<EngineSystem> last = std::move(_systems.back());
        _systems.pop_back();
        std::replace(_systemSlots.begin(), _systemSlots.end(), last.get(), static_cast<EngineSystem*>(nullptr));
        last.reset();
    }
}

Engine::~Engine() {
    CheckOwnThread(*this, "engine::Engine::~Engine");
    currentEngines.push_back(this);  // current while its objects close
    std::vector<Posted> dropped;
    {
        std::lock_guard lock(_inboxMutex);
        _closed = true;
        dropped.swap(_posted);
    }
    dropped.clear();  // their captures go here, on the main thread, before any object does
    // Everything goes, with the callbacks of a normal destruction: first the objects marked to survive
    // scene changes (the application's own, which may still reach into the scene while they close),
    // then the scene, each group in creation order. Callbacks may make or move objects, so each pass
    // takes the roots again until none is left.
    for (bool persistent : {true, false}) {
        while (true) {
            bool any = false;
            for (auto& root : RootHandles()) {
                GameObject* go = root.TryGet();
                if (!go || go->transform().parent() || go->_dontDestroyOnLoad != persistent) continue;
                any = true;
                DestroyTreeNow(*go, true);
            }
            if (!any) break;
        }
    }
    while (ObjectCount() > 0) {
        auto it = std::find_if(_objects.begin(), _objects.end(), [](auto& p) { return p != nullptr; });
        DestroyTreeNow((*it)->transform().root().gameObject(), true);
    }
    _routines.StopAll();
    DestroySystems();  // the web requests' transfer thread stops once nothing waits on a request
    {
        auto assets = std::move(_assets);  // an asset going may not touch the list it leaves
        assets.clear();
    }
    _hooks.reset();
    std::erase(currentEngines, this);
}

Engine& Engine::Current() {
    if (currentEngines.empty()) throw std::logic_error("no engine is running on this thread");
    return *currentEngines.back();
}

Engine* Engine::TryCurrent() { return currentEngines.empty() ? nullptr : currentEngines.back(); }

void Engine::Invoke(const std::function<void()>& call) {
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
    ref._slot = _objects.size();
    _objects.push_back(std::move(go));
    if (parent) ref.transform().SetParent(parent);
    return ref;
}

void Engine::OnComponentAttached(Component& component) {
    if (_building || !component.gameObject().activeInHierarchy()) return;
    component._awoken = true;
    Invoke([&] { component.Awake(); });
    if (auto* b = dynamic_cast<Behaviour*>(&component); b && b->_enabled && !b->IsDestroyPending() &&
                                                       component.gameObject().activeInHierarchy())
        EnableBehaviour(*b);
}

void Engine::EnableBehaviour(Behaviour& b) {
    if (b._enableNotified) return;
    b._enableNotified = true;
    Invoke([&] { b.OnEnable(); });
}

void Engine::DisableBehaviour(Behaviour& b) {
    if (!b._enableNotified) return;
    b._enableNotified = false;
    Invoke([&] { b.OnDisable(); });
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
            Invoke([&] { c.Awake(); });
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
    else FreeAsset(object);
}

void Engine::AdoptAsset(std::unique_ptr<Object> asset) {
    const Object* key = asset.get();
    asset->lifeToken()->typeName = asset->TypeName();  // so that a use after destruction names the type
    _assets.emplace(key, std::move(asset));
}

void Engine::FreeAsset(Object& object) {
    // Moved out first: the asset's destructor may free other assets of this engine.
    auto it = _assets.find(&object);
    if (it == _assets.end()) return;
    std::unique_ptr<Object> owned = std::move(it->second);
    _assets.erase(it);
}

void Engine::DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject()._dontDestroyOnLoad = true; }

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& go : _objects)
        if (go && !go->transform().parent() && !go->IsDestroyPending()) roots.push_back(go.get());
    return roots;
}

std::vector<Handle<GameObject>> Engine::RootHandles() const {
    std::vector<Handle<GameObject>> roots;
    for (auto& go : _objects)
        if (go && !go->transform().parent()) roots.emplace_back(go.get());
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
        if (go && go->name() == name && !go->IsDestroyPending() && go->activeInHierarchy()) return go.get();
    return nullptr;
}

void Engine::UnloadSceneObjects() {
    // Handles: an OnDestroy may destroy another root at once.
    for (auto& handle : RootHandles())
        if (GameObject* root = handle.TryGet(); root && !root->transform().parent() && !root->_dontDestroyOnLoad)
            DestroyTreeNow(*root, true);
}

void Engine::BeginBuild() { ++_building; }

void Engine::EndBuild(const std::vector<GameObject*>& roots, bool commit) {
    if (_building > 0) --_building;
    if (!commit) {
        std::vector<Handle<GameObject>> handles(roots.begin(), roots.end());
        for (auto& handle : handles)
            if (GameObject* root = handle.TryGet()) DestroyTreeNow(*root, false);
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
        if (component._awoken) Invoke([&] { component.OnDestroy(); });
    } else if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        _routines.StopOwnedBy(*b);
    }
    auto& list = go._components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyTreeNow(GameObject& root, bool callbacks) {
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
                if (c._awoken) Invoke([&] { c.OnDestroy(); });
            }
    }
    // Again, for routines started by the callbacks above (or every routine, without callbacks).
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
    const std::size_t slot = go._slot;
    _objects[slot].reset();
    ++_freeSlots;
    if (_freeSlots > 64 && _freeSlots * 2 > _objects.size()) CompactObjects();
}

void Engine::CompactObjects() {
    std::size_t next = 0;
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        if (!_objects[i]) continue;
        _objects[i]->_slot = next;
        if (i != next) _objects[next] = std::move(_objects[i]);
        ++next;
    }
    _objects.resize(next);
    _freeSlots = 0;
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
            else FreeAsset(*object);
        }
    }
}

// ---- frame loop ----

void Engine::Frame(double realNow) {
    CheckOwnThread(*this, "engine::Engine::Frame");
    CurrentScope scope(this);
    const double realDelta = _lastReal < 0 ? 0 : std::max(0.0, realNow - _lastReal);
    _lastReal = realNow;
    _time.unscaledDeltaTime = std::min(realDelta, _time.maximumDeltaTime);
    _time.deltaTime = _time.unscaledDeltaTime * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += _time.unscaledDeltaTime;
    _time.realtimeSinceStartup = realNow;
    ++_time.frameCount;

    DeliverPosted();
    _hooks->Run(FramePhase::Messages);
    _hooks->Run(FramePhase::Poll);
    _hooks->Run(FramePhase::Input);
    StartAndUpdate();
    _hooks->Run(FramePhase::Update);
    _routines.RunFramePhase();
    LateUpdateAll();
    _hooks->Run(FramePhase::LateUpdate);
    _hooks->Run(FramePhase::Render);
    _routines.RunEndOfFramePhase();
    _hooks->Run(FramePhase::EndOfFrame);
    ProcessDestroyQueue();
}

std::vector<Handle<Behaviour>> Engine::AllBehaviours() const {
    // Handles, because a callback may destroy or add objects while the list is walked.
    std::vector<Handle<Behaviour>> list;
    for (auto& go : _objects) {
        if (!go) continue;
        for (auto& c : go->_components)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
    }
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
            Invoke([&] { b->Start(); });
        }
    for (auto& h : list)
        if (Behaviour* b = Receiving(h); b && b->_started) Invoke([&] { b->Update(); });
}

void Engine::LateUpdateAll() {
    for (auto& h : AllBehaviours())
        if (Behaviour* b = Receiving(h); b && b->_started) Invoke([&] { b->LateUpdate(); });
}

void Engine::SetApplicationPaused(bool paused) {
    _paused = paused;
    for (auto& h : AllBehaviours())
        if (Behaviour* b = Receiving(h)) Invoke([&] { b->OnApplicationPause(paused); });
}

// ---- what other threads hand in ----

void Engine::QueueApplicationPause(bool paused) {
    std::lock_guard lock(_inboxMutex);
    if (!_closed) _queuedPauses.push_back(paused);
}

void Engine::SendMessage(std::string objectName, std::string method, std::string text) {
    Post([this, message = Message{std::move(objectName), std::move(method), std::move(text)}] {
        DeliverMessage(message);
    });
}

void Engine::Post(std::function<void()> function) { Enqueue({false, Lifetime(), std::move(function)}); }

void Engine::Post(Lifetime owner, std::function<void()> function) {
    Enqueue({true, std::move(owner), std::move(function)});
}

void Engine::Enqueue(Posted posted) {
    std::unique_lock lock(_inboxMutex);
    if (_closed) {
        lock.unlock();
        return;  // `posted` and what it captured go here, outside the lock
    }
    _posted.push_back(std::move(posted));
}

void Engine::DeliverPosted() {
    std::vector<Posted> posted;
    std::vector<bool> pauses;
    {
        std::lock_guard lock(_inboxMutex);
        posted.swap(_posted);
        pauses.swap(_queuedPauses);
    }
    for (bool paused : pauses) SetApplicationPaused(paused);
    for (auto& item : posted) {
        if (!item.guarded || !item.owner.Expired()) {
            try {
                item.function();
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
        item.function = nullptr;  // what it captured goes now, in posting order
    }
}

void Engine::DeliverMessage(const Message& m) {
    GameObject* go = Find(m.object);
    if (!go) {
        Debug::LogWarning("SendMessage: no active object named '" + m.object + "' for " + m.method);
        return;
    }
    bool received = false;
    for (std::size_t i = 0; i < go->componentCount(); ++i) {
        Component& c = go->componentAt(i);
        if (c.IsDestroyPending()) continue;
        if (const auto* handler = c.FindMessage(m.method)) {
            received = true;
            auto call = *handler;  // the handler may replace itself
            Invoke([&] { call(m.text); });
        }
    }
    if (!received) Debug::LogWarning("SendMessage " + m.method + " has no receiver on '" + m.object + "'!");
}

FrameHook Engine::AddFrameHook(FramePhase phase, std::function<void()> hook, int order) {
    AssertMainThread("engine::Engine::AddFrameHook");
    return FrameHook(_hooks, _hooks->Add(phase, std::move(hook), order));
}

}  // namespace engine
