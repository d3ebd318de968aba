#pragma once
// The host's services: one component of each type on the host's object, kept as weak handles in the
// order the host added them. Lookups return nullptr for a service that was never added or that has
// been destroyed since (scripts can destroy any component), so every caller treats "gone" as "absent".
//
//   services.Add<LuaManager>(hostObject, settings);      // the host, at its creation
//   if (auto* lua = services.Get<LuaManager>()) ...       // anyone, later
//
// Get<T> works with T only declared (the key is an address per type, not typeid), so a folder that
// cannot include a service's header can still look it up. Main thread only.

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Thistlecombe {

namespace detail {
template <class T>
inline constexpr char ServiceKey = 0;
}  // namespace detail

class HostServices {
public:
    // Adds a T made from `args` to `owner` and records it. T's creation step has run when this returns.
    template <class T, class... Args>
    T& Add(engine::GameObject& owner, Args&&... args) {
        T& service = owner.AddComponent<T>(std::forward<Args>(args)...);
        Record(&detail::ServiceKey<T>, service, static_cast<void*>(&service));
        return service;
    }

    // Records a T that exists already (a component the scene placed), under the same rules.
    template <class T>
    void Adopt(T& existing) {
        Record(&detail::ServiceKey<T>, existing, static_cast<void*>(&existing));
    }

    // The service of type T, or nullptr when there is none or it has been destroyed.
    template <class T>
    T* Get() const {
        return static_cast<T*>(Find(&detail::ServiceKey<T>));
    }
    // The class names of the services, in the order they were added (destroyed ones included).
    std::vector<std::string> Names() const;

    // The two canvases of the start scene; nullptr when absent or destroyed.
    void SetCanvases(engine::Handle<engine::Canvas> ui, engine::Handle<engine::Canvas> share);
    engine::Canvas* UICanvas() const { return _uiCanvas.TryGet(); }
    engine::Canvas* ShareCanvas() const { return _shareCanvas.TryGet(); }

    // The services of the registered host, or nullptr when no host is registered or its component is
    // gone. The host registers its table at creation and clears it at destruction.
    static const HostServices* Current() { return _currentHost ? _current : nullptr; }
    // The registered host's component itself, or nullptr (the same rules).
    static engine::Component* CurrentHost() { return _current ? _currentHost.TryGet() : nullptr; }
    static void Register(const HostServices* services, engine::Handle<engine::Component> host);
    static void Unregister(const HostServices* services);

private:
    struct Entry {
        const void* key;
        std::string typeName;
        engine::Handle<engine::Component> handle;
        void* typed;  // the service as its own type; valid while the handle is alive
    };
    void Record(const void* key, engine::Component& service, void* typed);
    // Inline: every bridge call looks its script host up here.
    void* Find(const void* key) const {
        for (const auto& entry : _entries)
            if (entry.key == key) return entry.handle ? entry.typed : nullptr;
        return nullptr;
    }

    std::vector<Entry> _entries;  // a handful: a linear search is the fastest lookup
    engine::Handle<engine::Canvas> _uiCanvas;
    engine::Handle<engine::Canvas> _shareCanvas;

    static inline const HostServices* _current = nullptr;
    static inline engine::Handle<engine::Component> _currentHost;
};

}  // namespace Thistlecombe
