#pragma once
// The engine: owns every scene object, runs the frame loop and the routines, delivers engine messages
// and application pause events. One engine is current at a time (the static accessors read it); it
// runs on one main thread, except SendMessage, which any thread may call.
//
// A frame, in order: engine messages and queued pause events, pollers (web requests), input, Start of
// new behaviours and Update, routines, LateUpdate, rendering, end-of-frame routines, deferred
// destruction.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"

namespace engine {

enum class FramePhase { Messages, Poll, Input, Update, LateUpdate, Render, EndOfFrame };

class Engine {
public:
    Engine();
    // Destroys every object, running OnDisable and OnDestroy.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // Objects.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr, bool rect = false);
    // Destroys the object (with its children) or component at the end of the frame.
    void Destroy(Object& object);
    // Destroys at once. Not for use from inside a lifecycle call of the object itself.
    void DestroyImmediate(Object& object);
    void DontDestroyOnLoad(GameObject& object);
    std::vector<GameObject*> RootObjects() const;
    // The first active object named `name`, or reached by the path "/root/child"; nullptr if none.
    GameObject* Find(const std::string& name) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (auto& go : _objects) {
            if (go->IsDestroyPending() || (!includeInactive && !go->activeInHierarchy())) continue;
            for (auto* c : go->GetComponents<T>()) found.push_back(c);
        }
        return found;
    }
    std::size_t ObjectCount() const { return _objects.size(); }
    // Destroys every root object not marked to survive scene changes (at once).
    void UnloadSceneObjects();

    // Scene building: objects made between BeginBuild and EndBuild get no lifecycle calls until
    // EndBuild(true) activates them; EndBuild(false) throws them away without any call.
    void BeginBuild();
    void EndBuild(const std::vector<GameObject*>& roots, bool commit);
    bool IsBuilding() const { return _building > 0; }

    // The frame loop. `realNow` is the real clock in seconds since start-up.
    void Frame(double realNow);
    TimeState& time() { return _time; }
    const TimeState& time() const { return _time; }
    InputState& input() { return _input; }
    RoutineScheduler& routines() { return _routines; }

    // Application pause (true) and resume (false), delivered to every active, enabled behaviour.
    void SetApplicationPaused(bool paused);
    void QueueApplicationPause(bool paused);
    bool IsPaused() const { return _paused; }

    // Calls `method` with `text` on every component of the object `objectName` that answers it, at the
    // start of the next frame. Safe from any thread.
    void SendMessage(std::string objectName, std::string method, std::string text);

    // Work a subsystem adds to a phase of every frame. Returns a token for RemoveFrameHook.
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int token);

    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Runs a lifecycle call, sending an escaping exception to the engine log.
    static void Invoke(Object& target, const std::function<void()>& call);

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    void OnComponentAttached(Component& component);
    void SetHierarchyActive(GameObject& root, bool active);
    void Activate(GameObject& go);
    void Deactivate(GameObject& go);
    void EnableBehaviour(Behaviour& behaviour);
    void DisableBehaviour(Behaviour& behaviour);
    void DeliverMessages();
    void RunHooks(FramePhase phase);
    std::vector<Handle<Behaviour>> AllBehaviours() const;
    void StartAndUpdate();
    void LateUpdateAll();
    void ProcessDestroyQueue();
    void DestroyTreeNow(GameObject& go, bool callbacks);
    void DestroyComponentNow(Component& component, bool callbacks);
    void FreeObject(GameObject& go);

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Handle<Object>> _destroyQueue;
    RoutineScheduler _routines{*this};
    TimeState _time;
    InputState _input;
    double _lastReal = -1;
    bool _paused = false;
    bool _quitRequested = false;
    int _building = 0;

    struct Message {
        std::string object, method, text;
    };
    std::mutex _messagesMutex;
    std::vector<Message> _messages;
    std::vector<bool> _queuedPauses;

    std::map<FramePhase, std::vector<std::pair<int, std::function<void()>>>> _hooks;
    int _nextHook = 1;
    Engine* _previous = nullptr;
};

}  // namespace engine
