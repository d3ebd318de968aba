#pragma once
// A component type name that nothing registered (ComponentRegistry::Get); the message names the type
// and the registered ones.

#include <stdexcept>

namespace engine {

class UnknownComponentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
