#pragma once
// The engine's own error codes, reported through the error event beside the system's (connection
// refused, reset: std::system_category, comparable with std::errc) and the resolver's (Asio's netdb
// and addrinfo categories).

#include <string>
#include <system_error>

namespace tcp {

enum class ClientError {
    LengthBelowHeader = 1,  // the header gave a negative body length
    LengthAboveLimit,       // the header gave a body longer than the filter allows
    ClosedMidPacket,        // the peer closed the connection with a packet incomplete
    PackageFailed,          // the filter or the package handler threw
    SendQueueFull,          // more unsent bytes than the send queue limit
};

const std::error_category& ClientErrorCategory();

inline std::error_code make_error_code(ClientError error) {
    return {static_cast<int>(error), ClientErrorCategory()};
}

}  // namespace tcp

template <>
struct std::is_error_code_enum<tcp::ClientError> : std::true_type {};
