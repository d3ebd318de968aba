#pragma once
// Base of everything the engine can destroy: scene objects and their components. An object carries a
// name and a life token; weak handles (Handle.h) share the token and so learn when the object is gone.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Shared between an object and every handle and lifetime guard of it. Its fields are read and written
// on the main thread only; copies of the pointer may travel to other threads and back.
struct LifeToken {
    bool alive = true;
    std::string name;      // kept so a handle can name the object after it is gone
    std::string typeName;  // the object's class name, for error messages
};

// Thrown by a use of a handle whose object has been destroyed.
class DestroyedObjectError : public std::runtime_error {
public:
    DestroyedObjectError(const std::string& typeName, const std::string& name, const std::string& member = {});
    const std::string& objectName() const { return _name; }

private:
    std::string _name;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return _token->name; }
    void SetName(std::string name) { _token->name = std::move(name); }
    std::uint64_t GetInstanceID() const { return _id; }
    // The class name scripts and messages see, for example "GameObject" or "Thistlecombe.Game".
    virtual std::string TypeName() const { return "Object"; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return _token; }
    // True once Destroy was asked for; the object itself goes at the end of the frame.
    bool IsDestroyPending() const { return _destroyPending; }

protected:
    explicit Object(std::string name = {});

private:
    friend class Engine;
    friend class GameObject;
    std::shared_ptr<LifeToken> _token;
    std::uint64_t _id;
    bool _destroyPending = false;
};

}  // namespace engine
