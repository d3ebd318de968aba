-- PbHelper.PackCmd as scripts call it: the form is chosen by the number of arguments.
local t = {}
local eq = expect_eq  -- given by the runner

local function hex(bytes)
    return (bytes:gsub(".", function(c) return string.format("%02X", c:byte()) end))
end

function t.TwoNumbersBuildAHeaderOnlyPacketSubFirst()
    eq(hex(PbHelper.PackCmd(1, 0)), "6600080000000100")
    eq(hex(PbHelper.PackCmd(2, 7)), "6600080007000200")
end

function t.ThreeArgumentsBuildABodyPacketMainFirst()
    eq(hex(PbHelper.PackCmd(7, 2, "\170\187\204")), "66000B0007000200AABBCC")
    eq(hex(PbHelper.PackCmd(255, 5, "")), "66000800FF000500")
end

function t.BodyWithZeroBytesIsKeptWhole()
    local packet = PbHelper.PackCmd(1, 1, "a\0b")
    eq(#packet, 11)
    eq(packet:sub(9), "a\0b")
end

function t.OtherArgumentCountsAreAScriptError()
    for _, args in ipairs({ {}, { 1 }, { 1, 2, "x", 4 } }) do
        local ok, err = pcall(PbHelper.PackCmd, unpack(args))
        eq(ok, false, #args .. " arguments")
        assert(tostring(err):find("invalid arguments to method: PbHelper.PackCmd", 1, true), tostring(err))
    end
end

function t.WrongArgumentTypesAreAScriptError()
    local ok, err = pcall(PbHelper.PackCmd, "a", 2)
    eq(ok, false)
    assert(tostring(err):find("invalid arguments to method: PbHelper.PackCmd", 1, true), tostring(err))
    ok = pcall(PbHelper.PackCmd, 1, 2, 3)
    eq(ok, false, "a number as the body")
end

function t.AbsentBodyIsAnError()
    local ok, err = pcall(PbHelper.PackCmd, 1, 2, nil)
    eq(ok, false)
    assert(tostring(err):find("bodyData", 1, true), tostring(err))
end

function t.ACommandThatIsNotAWhole16BitNumberIsAnError()
    local cases = {
        { 65536, 1 }, { 70000, 1, "" }, { -1, 1, "" }, { 1, -1 },
        { 1.5, 1 }, { 1, 2.5, "" }, { 7, 0.25 }, { 0 / 0, 1 }, { math.huge, 1 },
    }
    for _, args in ipairs(cases) do
        local ok, err = pcall(PbHelper.PackCmd, unpack(args))
        local what = table.concat({ tostring(args[1]), tostring(args[2]) }, ", ")
        eq(ok, false, what)
        assert(tostring(err):find("is not a whole number from 0 to 65535", 1, true), what .. ": " .. tostring(err))
    end
    eq(#PbHelper.PackCmd(65535, 0), 8, "65535 is still a command")
end

return t
