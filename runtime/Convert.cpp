#include "runtime/Convert.h"

namespace lua::detail {

void ThrowMismatch(lua_State* L, int index, std::string_view expected) {
    throw TypeMismatch(std::string(expected) + " expected, got " + TypeNameAt(L, index));
}

void ThrowOutOfRange(double number) {
    throw TypeMismatch("number " + Value(number).ToString() + " out of the integer's range");
}

}  // namespace lua::detail
