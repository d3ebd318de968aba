#pragma once
// The engine: owns every scene object, runs the frame loop and the routines, delivers engine messages,
// posted functions and application pause events.
//
// An engine belongs to the thread that made it, its main thread; only that thread runs its frames and
// touches its objects. The static accessors (Time, Input, GameObject::Create...) read the engine that
// is current on the calling thread: the one running a frame there, else the last one made there and
// not yet destroyed. Another thread has no current engine. Other threads reach an engine through a
// reference they were given, and only through its thread-safe entry points: Post, SendMessage and
// QueueApplicationPause.
//
// A frame, in order: pause events, then engine messages and posted functions in the order they came
// (FramePhase::Messages); pollers (Poll: web requests, asynchronous asset loads); input and the UI event
// system (Input); Start of new behaviours and Update, then tweens (Update); routines, LateUpdate
// (LateUpdate); the UI layout and rendering (Render); end-of-frame routines (EndOfFrame); deferred
// destruction. The core runs the objects' lifecycle and the routines; everything else is a system of
// its module (EngineSystem.h) with a frame hook at its place in its phase (FrameOrder in FrameHook.h),
// before the hooks the application adds.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/FrameHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

class RectChangeListener;

namespace detail {
class FrameHookTable;
}  // namespace detail

class Engine {
public:
    Engine();
    // Destroys every object, running OnDisable and OnDestroy. Functions still queued are dropped
    // unrun; so is whatever is posted while the engine is being destroyed.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine current on the calling thread (see above); Current throws std::logic_error, and
    // TryCurrent returns nullptr, when there is none.
    static Engine& Current();
    static Engine* TryCurrent();

    // The thread that made this engine and runs its frames.
    std::thread::id MainThreadId() const { return _mainThread; }
    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }

    // Objects.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr, bool rect = false);
    // Destroys the object (with its children) or component at the end of the frame.
    void Destroy(Object& object);
    // Destroys at once. Not for use from inside a lifecycle call of the object itself.
    void DestroyImmediate(Object& object);
    void DontDestroyOnLoad(GameObject& object);
    // The root objects not being destroyed, in creation order.
    std::vector<GameObject*> RootObjects() const;
    // The first active object named `name`, or reached by the path "/root/child"; nullptr if none.
    GameObject* Find(const std::string& name) const;
    // Every component of type T on objects not being destroyed, in creation order of the objects;
    // only active objects unless `includeInactive`.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (auto& go : _objects) {
            if (!go || go->IsDestroyPending() || (!includeInactive && !go->activeInHierarchy())) continue;
            for (auto* c : go->GetComponents<T>()) found.push_back(c);
        }
        return found;
    }
    std::size_t ObjectCount() const { return _objects.size() - _freeSlots; }
    // Destroys every root object not marked to survive scene changes (at once).
    void UnloadSceneObjects();

    // Assets: engine objects outside the scene (textures, sprites, audio clips, text assets, prefab
    // templates, bundle manifests). The engine owns each one from here until it is destroyed (Destroy,
    // at the end of the frame, or DestroyImmediate) or the engine goes; what others keep is handles.
    // Scene changes leave assets alone.
    template <class T>
    T& AddAsset(std::unique_ptr<T> asset) {
        static_assert(std::is_base_of_v<Object, T> && !std::is_base_of_v<Component, T> &&
                          !std::is_base_of_v<GameObject, T>,
                      "an asset is an engine object outside the scene");
        T& ref = *asset;
        AdoptAsset(std::move(asset));
        return ref;
    }
    std::size_t AssetCount() const { return _assets.size(); }
    // Every asset of type T the engine owns, in no particular order.
    template <class T>
    std::vector<T*> FindAssetsOfType() const {
        std::vector<T*> found;
        for (auto& [key, asset] : _assets)
            if (auto* typed = dynamic_cast<T*>(asset.get()); typed && !typed->IsDestroyPending()) found.push_back(typed);
        return found;
    }

    // Scene building: objects made between BeginBuild and EndBuild get no lifecycle calls until
    // EndBuild(true) activates them; EndBuild(false) throws them away without any call.
    void BeginBuild();
    void EndBuild(const std::vector<GameObject*>& roots, bool commit);

    // The frame loop, on the main thread. `realNow` is the real clock in seconds since start-up.
    void Frame(double realNow);
    TimeState& time() { return _time; }
    const TimeState& time() const { return _time; }
    RoutineScheduler& routines() { return _routines; }

    // The engine's system of type T (EngineSystem.h), made with T(*this) on first use. Main thread only.
    template <class T>
    T& System() {
        static_assert(std::is_base_of_v<EngineSystem, T>, "a system derives from engine::EngineSystem");
        const std::size_t id = SystemId<T>();
        if (id < _systemSlots.size() && _systemSlots[id]) return static_cast<T&>(*_systemSlots[id]);
        return static_cast<T&>(AddSystem(id, std::make_unique<T>(*this)));
    }
    // The system of type T if it has been made, else nullptr.
    template <class T>
    T* FindSystem() const {
        const std::size_t id = SystemId<T>();
        return id < _systemSlots.size() ? static_cast<T*>(_systemSlots[id]) : nullptr;
    }
    // Makes every engine made after this start with the system T (for a system that must run in every
    // frame whether or not anything asked for it yet); returns true, to initialise a static with.
    template <class T>
    static bool RegisterStartupSystem() {
        AddStartupSystem([](Engine& engine) { (void)engine.System<T>(); });
        return true;
    }

    // Who hears of every change of a RectTransform's values (the UI layout); nullptr for nobody.
    RectChangeListener* rectChangeListener() const { return _rectListener; }
    void SetRectChangeListener(RectChangeListener* listener) { _rectListener = listener; }

    // Application pause (true) and resume (false), delivered to every active, enabled behaviour.
    void SetApplicationPaused(bool paused);
    // The same at the start of the next frame. Safe from any thread.
    void QueueApplicationPause(bool paused);
    bool IsPaused() const { return _paused; }

    // Calls `method` with `text` on every component of the object `objectName` that answers it, in the
    // message phase of the next frame. Safe from any thread.
    void SendMessage(std::string objectName, std::string method, std::string text);

    // Runs `function` on the main thread in the message phase of the next frame, in the order of
    // posting (together with SendMessage). The guarded form drops the function, unrun, when `owner`
    // has expired by then (destroyed or being destroyed); the check is made on the main thread just
    // before the function would run. A function posted while posted functions run waits for the next
    // frame. An exception from it goes to the engine log. Safe from any thread; while the engine is
    // being destroyed the function is dropped. A thread must not post after the engine is gone: its
    // owner stops it first (in OnDestroy, for example).
    void Post(std::function<void()> function);
    void Post(Lifetime owner, std::function<void()> function);

    // Runs `hook` in `phase` of every frame until the returned guard goes (see FrameHook.h), at
    // `order` within the phase (FrameOrder).
    [[nodiscard]] FrameHook AddFrameHook(FramePhase phase, std::function<void()> hook,
                                         int order = FrameOrder::kApplication);

    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Runs a lifecycle call, sending an escaping exception to the engine log.
    static void Invoke(const std::function<void()>& call);

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    struct Message {
        std::string object, method, text;
    };
    struct Posted {
        bool guarded;
        Lifetime owner;
        std::function<void()> function;
    };

    static std::size_t NextSystemId();
    template <class T>
    static std::size_t SystemId() {
        static const std::size_t id = NextSystemId();
        return id;
    }
    EngineSystem& AddSystem(std::size_t id, std::unique_ptr<EngineSystem> system);
    static void AddStartupSystem(void (*make)(Engine&));
    void DestroySystems();

    void AdoptAsset(std::unique_ptr<Object> asset);
    void FreeAsset(Object& object);
    void OnComponentAttached(Component& component);
    void SetHierarchyActive(GameObject& root, bool active);
    void Activate(GameObject& go);
    void Deactivate(GameObject& go);
    void EnableBehaviour(Behaviour& behaviour);
    void DisableBehaviour(Behaviour& behaviour);
    void Enqueue(Posted posted);
    void DeliverPosted();
    void DeliverMessage(const Message& message);
    std::vector<Handle<Behaviour>> AllBehaviours() const;
    std::vector<Handle<GameObject>> RootHandles() const;
    void StartAndUpdate();
    void LateUpdateAll();
    void ProcessDestroyQueue();
    void DestroyTreeNow(GameObject& go, bool callbacks);
    void DestroyComponentNow(Component& component, bool callbacks);
    void FreeObject(GameObject& go);
    void CompactObjects();

    const std::thread::id _mainThread;
    // Every object in creation order. A freed object leaves an empty slot, and the list is compacted
    // when half of it is empty, so that freeing costs the same whatever the number of objects. No
    // loop over the list calls out to components.
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::size_t _freeSlots = 0;
    std::unordered_map<const Object*, std::unique_ptr<Object>> _assets;
    std::vector<Handle<Object>> _destroyQueue;
    RoutineScheduler _routines{*this};
    TimeState _time;
    // The systems in the order they were made, and by id (SystemId) for lookups.
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::vector<EngineSystem*> _systemSlots;
    RectChangeListener* _rectListener = nullptr;
    double _lastReal = -1;
    bool _paused = false;
    bool _quitRequested = false;
    int _building = 0;

    // What other threads hand in; `_inboxMutex` is held only to move items in or out.
    std::mutex _inboxMutex;
    std::vector<Posted> _posted;
    std::vector<bool> _queuedPauses;
    bool _closed = false;

    std::shared_ptr<detail::FrameHookTable> _hooks;
};

}  // namespace engine
