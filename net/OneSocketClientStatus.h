#pragma once
// The state of the login-server connection, as the socket service reports it.

#include <cstdint>

enum class OneSocketClientStatus : std::int32_t {
    None = 0,        // never connected
    Connecting = 1,  // an attempt is running (or the scripts announced one)
    Connected = 2,
    Close = 3,       // closed, whoever closed it
    Error = 4,       // failed or broke with an error
    TimeOut = 5,     // the attempt did not succeed within the timeout
};
