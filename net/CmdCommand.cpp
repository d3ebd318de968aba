#include "net/CmdCommand.h"

std::string CmdCommand::ToString() const {
    return "wMainCmdID:" + std::to_string(wMainCmdID) + "  wSubCmdID:" + std::to_string(wSubCmdID);
}

void CmdCommand::Init(std::span<const std::uint8_t> data) {
    StructBase::Init(data);
    wMainCmdID = ReadWord();
    wSubCmdID = ReadWord();
}

std::vector<std::uint8_t> CmdCommand::ToArray() {
    WriteWord(wMainCmdID);
    WriteWord(wSubCmdID);
    return StructBase::ToArray();
}
