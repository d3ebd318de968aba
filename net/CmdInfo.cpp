#include "net/CmdInfo.h"

std::string CmdInfo::ToString() const {
    return "cbMessageVer:" + std::to_string(cbMessageVer) + "  cbCheckCode:" + std::to_string(cbCheckCode) +
           "  wPacketSize:" + std::to_string(wPacketSize);
}

void CmdInfo::Init(std::span<const std::uint8_t> data) {
    StructBase::Init(data);
    cbMessageVer = ReadByte();
    cbCheckCode = ReadByte();
    wPacketSize = ReadWord();
}

std::vector<std::uint8_t> CmdInfo::ToArray() {
    WriteByte(cbMessageVer);
    WriteByte(cbCheckCode);
    WriteWord(wPacketSize);
    return StructBase::ToArray();
}
