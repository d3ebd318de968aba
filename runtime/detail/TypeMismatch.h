#pragma once
// A value of the wrong type, thrown by the conversions; the caller adds which argument it was. The text
// is the part in parentheses of the final message: "number expected, got string".

#include <stdexcept>

namespace lua::detail {

class TypeMismatch : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lua::detail
