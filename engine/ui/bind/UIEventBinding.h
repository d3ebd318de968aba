#pragma once
// Binds one engine::UIEvent type (a control's click or value event) under `name`: AddListener (returns
// the token), RemoveListener, RemoveAllListeners and Invoke, whose arguments are named `argNames`.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/UIEvent.h"
#include "runtime/Binder.h"

namespace lua {

template <class... Args>
void BindUIEvent(Binder& b, const std::string& name, std::vector<std::string> argNames = {}) {
    using Event = engine::UIEvent<Args...>;
    b.Class<Event>(name)
        .Method("AddListener",
                [](Event& e, std::function<void(Args...)> f) { return static_cast<double>(e.AddListener(std::move(f))); },
                {"call"})
        .Doc("Adds a function called with the event's values on every event; returns the token that removes it.")
        .Method("RemoveListener", [](Event& e, double token) { return e.RemoveListener(static_cast<std::uint64_t>(token)); },
                {"token"})
        .Doc("Removes the listener AddListener gave this token; whether there was one.")
        .Method("RemoveAllListeners", &Event::RemoveAllListeners)
        .Doc("Removes every listener of the event, the host's own included.")
        .Method("Invoke", &Event::Invoke, std::move(argNames))
        .Doc("Calls every listener with these values, as the control does when the event happens.");
}

}  // namespace lua
