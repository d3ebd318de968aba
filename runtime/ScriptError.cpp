#include "runtime/ScriptError.h"

namespace lua {

ScriptError::ScriptError(Kind kind, const std::string& message, std::string traceback)
    : std::runtime_error(message), _kind(kind), _message(message), _traceback(std::move(traceback)) {}

}  // namespace lua
