#pragma once
// A packet structure that lets the tests call StructBase's writers and readers directly.

#include "net/StructBase.h"

class CodecProbe : public StructBase {
public:
    using StructBase::ReadBoolean;
    using StructBase::ReadBooleans;
    using StructBase::ReadByte;
    using StructBase::ReadBytes;
    using StructBase::ReadCOLORREF;
    using StructBase::ReadDouble;
    using StructBase::ReadDWord;
    using StructBase::ReadDwords;
    using StructBase::ReadFloat;
    using StructBase::ReadINT;
    using StructBase::ReadINT64;
    using StructBase::ReadINTs;
    using StructBase::ReadLong;
    using StructBase::ReadLongLong;
    using StructBase::ReadLongLongs;
    using StructBase::ReadLongs;
    using StructBase::ReadScore;
    using StructBase::ReadString;
    using StructBase::ReadTCHAR;
    using StructBase::ReadUInt;
    using StructBase::ReadWCHAR;
    using StructBase::ReadWord;
    using StructBase::ReadWords;
    using StructBase::WriteBoolean;
    using StructBase::WriteByte;
    using StructBase::WriteBytes;
    using StructBase::WriteCOLORREF;
    using StructBase::WriteDouble;
    using StructBase::WriteDWord;
    using StructBase::WriteFloat;
    using StructBase::WriteINT;
    using StructBase::WriteINT64;
    using StructBase::WriteLong;
    using StructBase::WriteLongLong;
    using StructBase::WriteScore;
    using StructBase::WriteString;
    using StructBase::WriteTCHAR;
    using StructBase::WriteUInt;
    using StructBase::WriteWCHAR;
    using StructBase::WriteWord;
};
