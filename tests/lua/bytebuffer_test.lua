-- Thistlecombe.ByteBuffer as scripts use it.
local ByteBuffer = Thistlecombe.ByteBuffer
local t = {}
local eq = expect_eq  -- given by the runner

local function hex(bytes)
    return (bytes:gsub(".", function(c) return string.format("%02X", c:byte()) end))
end

function t.WrittenValuesReadBack()
    local w = ByteBuffer.New()
    w:WriteByte(200)
    w:WriteShort(-2)
    w:WriteInt(1)
    w:WriteLong(-3)
    w:WriteFloat(1.0)
    w:WriteDouble(0.5)
    w:WriteString("牌局")
    w:WriteBytes("a\0b")
    w:WriteBuffer("xyz")
    local bytes = w:ToBytes()
    eq(hex(bytes:sub(1, 11)), "C8FEFF01000000FDFFFFFF", "first fields")
    local r = ByteBuffer.New(bytes)
    eq(r:ReadByte(), 200)
    eq(r:ReadShort(), -2)
    eq(r:ReadInt(), 1)
    eq(r:ReadLong(), -3)
    eq(r:ReadFloat(), 1.0)
    eq(r:ReadDouble(), 0.5)
    eq(r:ReadString(), "牌局")
    eq(r:ReadBytes(), "a\0b")
    eq(r:ReadBuffer(), "xyz")
end

function t.FloatIsBigEndianIntLittleEndian()
    local w = ByteBuffer()
    w:WriteFloat(1.0)
    w:WriteInt(1)
    eq(hex(w:ToBytes()), "3F80000001000000")
end

function t.EmptyStringIsTwoZeroBytes()
    local w = ByteBuffer.New(nil)
    w:WriteString("")
    eq(hex(w:ToBytes()), "0000")
    eq(ByteBuffer.New(w:ToBytes()):ReadString(), "")
end

function t.ShortReadsReturnWhatIsThere()
    eq(ByteBuffer.New("\5\0ab"):ReadString(), "ab")
    eq(ByteBuffer.New("\9\0\0\0abc"):ReadBytes(), "abc")
end

function t.ReadPastTheEndIsAScriptError()
    local r = ByteBuffer.New("\1\2\3")
    local ok, err = pcall(r.ReadInt, r)
    eq(ok, false)
    assert(tostring(err):find("end of the stream", 1, true), tostring(err))
    eq(r:ReadByte(), 1, "nothing consumed")
end

function t.NegativeCountIsAScriptError()
    local r = ByteBuffer.New("\255\255\255\255abc")
    local ok, err = pcall(r.ReadBytes, r)
    eq(ok, false)
    assert(tostring(err):find("negative byte count", 1, true), tostring(err))
end

function t.OverlongStringIsRefused()
    local w = ByteBuffer.New()
    w:WriteByte(1)
    local ok, err = pcall(w.WriteString, w, string.rep("x", 65536))
    eq(ok, false)
    assert(tostring(err):find("16-bit count", 1, true), tostring(err))
    eq(hex(w:ToBytes()), "01", "nothing written")
end

function t.WrongHalfAndClosedAreScriptErrors()
    local r = ByteBuffer.New("abcd")
    eq(pcall(r.WriteInt, r, 1), false, "write on a reader")
    eq(pcall(r.ToBytes, r), false, "ToBytes on a reader")
    local w = ByteBuffer.New()
    eq(pcall(w.ReadInt, w), false, "read on a writer")
    eq(pcall(w.WriteBytes, w, nil), false, "absent bytes")
    w:Close()
    eq(pcall(w.WriteInt, w, 1), false, "write after Close")
end

return t
