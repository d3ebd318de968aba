#pragma once
// A handler attached to one of the push-to-talk controller's events; it is detached when this goes
// (or on Detach). Move-only. Main thread, like the controller.

#include <functional>
#include <utility>

namespace voice {

class EventSubscription {
public:
    EventSubscription() = default;
    explicit EventSubscription(std::function<void()> detach) : _detach(std::move(detach)) {}
    EventSubscription(EventSubscription&& other) noexcept : _detach(std::exchange(other._detach, nullptr)) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Detach();
            _detach = std::exchange(other._detach, nullptr);
        }
        return *this;
    }
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    ~EventSubscription() { Detach(); }

    explicit operator bool() const { return static_cast<bool>(_detach); }
    void Detach() {
        if (auto detach = std::exchange(_detach, nullptr)) detach();
    }

private:
    std::function<void()> _detach;
};

}  // namespace voice
