#pragma once
// A complete error message of the binding layer: "bad argument #2 to 'Util.Random' (number expected,
// got string)". Caught at the boundary (OverloadSet::Invoke) and raised as a Lua error; it never
// crosses into Lua as a C++ exception.

#include <stdexcept>

namespace lua::detail {

class BindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lua::detail
