#pragma once
// Command numbers and the message version of the login server's protocol.

#include <cstdint>

class CMD {
public:
    // Main command of the connection-kernel messages (the server's probe and the client's answer).
    static constexpr std::int32_t MDM_KN_COMMAND = 0;
    // Sub command of the server's connection probe under MDM_KN_COMMAND.
    static constexpr std::int32_t SUB_KN_DETECT_SOCKET = 1;
    // Sub command of the client's heartbeat answer under MDM_KN_COMMAND.
    static constexpr std::uint16_t CMD_HEART_BEAT_REQ = 1;
    // Main command of every packet the session manager sends with a sub command and a body.
    static constexpr std::int32_t WEIXIN_LOGON_MAIN_CMD = 255;
    // cbMessageVer of every packet the client builds.
    static constexpr std::int32_t VER_SOCKET = 102;
};
