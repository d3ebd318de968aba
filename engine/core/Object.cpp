#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextId{1};

std::string DescribeDestroyed(const std::string& typeName, const std::string& name, const std::string& member) {
    std::string text = "The object of type '" + (typeName.empty() ? std::string("Object") : typeName) + "'";
    if (!name.empty()) text += " named '" + name + "'";
    text += " has been destroyed but you are still trying to access it";
    if (!member.empty()) text += " (member '" + member + "')";
    return text + ".";
}
}  // namespace

DestroyedObjectError::DestroyedObjectError(const std::string& typeName, const std::string& name,
                                           const std::string& member)
    : std::runtime_error(DescribeDestroyed(typeName, name, member)), _name(name) {}

Object::Object(std::string name) : _token(std::make_shared<LifeToken>()), _id(nextId++) {
    _token->name = std::move(name);
}

Object::~Object() { _token->alive = false; }

}  // namespace engine
