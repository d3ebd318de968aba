#pragma once
// Severity of a logging event.

#include <cstdint>

enum class LogLevel : std::int32_t { Debug = 0, Warning = 1, Error = 2 };
