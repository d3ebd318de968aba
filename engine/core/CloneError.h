#pragma once
// An object tree that cannot be cloned (Instantiate.h): one of its components is of a type without a
// copier, or not a registered type at all. The message names the object and the type; nothing was
// created.

#include <stdexcept>

namespace engine {

class CloneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
