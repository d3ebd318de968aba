#pragma once
// A part of a scene object. The object owns its components; they live until the object or the component
// is destroyed (at the end of the frame). Components may answer engine messages: a method called by
// name with one text, registered with RegisterMessage.

#include <functional>
#include <map>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
public:
    using MessageHandler = std::function<void(const std::string&)>;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Engine& engine() const;
    ENGINE_TYPE_NAME("Component")

    // The message handler for `method`, or nullptr.
    const MessageHandler* FindMessage(const std::string& method) const;
    bool IsAwoken() const { return _awoken; }

protected:
    Component() = default;
    void RegisterMessage(std::string method, MessageHandler handler);

    // Called once, when the component first becomes part of an active object (at once for an active one).
    virtual void Awake() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* _gameObject = nullptr;
    bool _awoken = false;
    std::map<std::string, MessageHandler> _messages;
};

}  // namespace engine
