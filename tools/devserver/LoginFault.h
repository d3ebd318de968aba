#pragma once
// What the dev login server can be told to do wrong, to show that the client survives it.

#include <string>

namespace devserver {

enum class LoginFault {
    Silent,          // stop probing and answering; the connection stays open
    Drop,            // close the connection
    Corrupt,         // send a packet whose secured bytes were altered
    Replay,          // send the last secured packet again, unchanged
    Oversized,       // a frame of the largest length a header can announce (65535 bytes) that no key secured
    Undersized,      // a header announcing fewer bytes than its own information block
    CloseMidPacket,  // half a packet, then close
};

// "silent", "drop", "corrupt", "replay", "oversized", "undersized", "close-mid"; throws
// std::invalid_argument, naming them, for anything else.
LoginFault ParseLoginFault(const std::string& name);

}  // namespace devserver
