#pragma once
// The errors of the binding layer. Both are caught at the boundary (OverloadSet::Invoke) and become
// Lua errors; neither ever crosses into Lua as a C++ exception.

#include <stdexcept>
#include <string>

namespace lua::detail {

// A complete message: "bad argument #2 to 'Util.Random' (number expected, got string)".
class BindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value of the wrong type; the caller adds which argument it was. The text is the part in
// parentheses: "number expected, got string".
class TypeMismatch : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lua::detail
