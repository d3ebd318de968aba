#include "net/CmdHead.h"

std::string CmdHead::ToString() const {
    return "[cmdInfo=" + cmdInfo.ToString() + "  cmdCommand:" + cmdCommand.ToString() + "]";
}

void CmdHead::Init(std::span<const std::uint8_t> data) {
    StructBase::Init(data);
    _infoBytes = ReadBytes(CmdInfo::Size);
    cmdInfo.Init(_infoBytes);
    _commandBytes = ReadBytes(CmdCommand::Size);
    cmdCommand.Init(_commandBytes);
}

std::vector<std::uint8_t> CmdHead::ToArray() {
    WriteBytes(cmdInfo.ToArray(), CmdInfo::Size);
    WriteBytes(cmdCommand.ToArray(), CmdCommand::Size);
    return StructBase::ToArray();
}
