#pragma once
// Raised by PacketLibrary when the library or one of its entry points cannot be found.

#include <stdexcept>
#include <string>

namespace packet {

class PacketLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace packet
