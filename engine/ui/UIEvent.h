#pragma once
// An event of a UI control (a button's click, a slider's new value) with any number of listeners.
// Listeners run in the order they were added; one added or removed while the event runs takes effect
// from the next Invoke. An exception from a listener goes to the engine log and the others still run.
// Controls hold their events by shared pointer, so a script may keep one. Main thread only.
//
//   button.onClick->AddListener([] { Retry(); });

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns the token that removes the listener again. An empty function is not added (token 0).
    std::uint64_t AddListener(Listener listener) {
        if (!listener) return 0;
        _listeners.emplace_back(++_next, std::move(listener));
        return _next;
    }
    // False when no listener has that token.
    bool RemoveListener(std::uint64_t token) {
        return std::erase_if(_listeners, [token](const auto& entry) { return entry.first == token; }) > 0;
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t listenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) {
        const auto listeners = _listeners;
        for (const auto& [token, listener] : listeners) {
            try {
                listener(args...);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }

private:
    std::vector<std::pair<std::uint64_t, Listener>> _listeners;
    std::uint64_t _next = 0;
};

}  // namespace engine
