-- SafetyHelper as scripts call it: the library works on a copy of the script's bytes, so only the
-- returned number reaches the script.
local t = {}
local eq = expect_eq  -- given by the runner

function t.EncryptReturnsTheWireLengthAndLeavesTheScriptsBytes()
    local packet = PbHelper.PackCmd(7, 2, "abc")
    local buffer = packet .. string.rep("\0", 128)
    local before = buffer
    eq(SafetyHelper.LoginEncryptBuffer(buffer, #packet, #buffer), #packet + 24)
    eq(buffer, before)
end

function t.SizesBeyondTheBytesAreAScriptError()
    local ok, err = pcall(SafetyHelper.LoginCrevasseBuffer, "abc", 10)
    eq(ok, false)
    assert(tostring(err):find("LoginCrevasseBuffer", 1, true), tostring(err))
end

return t
