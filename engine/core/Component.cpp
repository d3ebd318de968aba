#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return _gameObject->transform(); }

Engine& Component::engine() const { return _gameObject->engine(); }

const Component::MessageHandler* Component::FindMessage(const std::string& method) const {
    auto it = _messages.find(method);
    return it == _messages.end() ? nullptr : &it->second;
}

void Component::RegisterMessage(std::string method, MessageHandler handler) {
    _messages[std::move(method)] = std::move(handler);
}

}  // namespace engine
