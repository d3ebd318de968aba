-- The host helpers of Thistlecombe.Util as scripts call them.
local Util = Thistlecombe.Util
local t = {}
local eq = expect_eq  -- given by the runner

function t.ConversionsChooseTheOverloadByType()
    eq(Util.Int(2.5), 2, "Int(2.5)")
    eq(Util.Int("42"), 42, "Int('42')")
    eq(Util.Long(3e10), 30000000000, "Long(3e10)")
    eq(string.format("%.2f", Util.Float(1.234)), "1.23", "Float(1.234)")
    local ok, err = pcall(Util.Int, "4.5")
    assert(not ok and tostring(err):find("correct format"), tostring(err))
end

function t.RandomIntegersExcludeTheUpperBound()
    for _ = 1, 100 do
        local v = Util.Random(1, 3)
        assert(v == 1 or v == 2, "Random(1, 3) gave " .. tostring(v))
        local f = Util.Random(0.5, 0.75)
        assert(f >= 0.5 and f <= 0.75, "Random(0.5, 0.75) gave " .. tostring(f))
    end
end

function t.UidAndPlatform()
    eq(Util.Uid("a_b_c"), "c")
    eq(Util.Uid("abc"), "abc")
    eq(Util.GetPlatform(), "UNKNOWN")
    assert(Util.DataPath:sub(-#"thistlecombe/") == "thistlecombe/", Util.DataPath)
    assert(Util.GetRelativePath():find("^file:///"), Util.GetRelativePath())
    eq(Util.CheckEnvironment(), true)
    eq(Util.CheckRuntimeFile(), 0)
    eq(Util.NetAvailable, true, "NetAvailable")
end

function t.FilesThroughTheBridge()
    local dir = Util.DataPath .. "luatest/"
    Util.CreateDirectory(dir .. "x.txt")
    local f = assert(io.open(dir .. "x.txt", "w"))
    f:write("hello")
    f:close()
    eq(Util.HasFile(dir .. "x.txt"), true)
    eq(Util.GetFileText(dir .. "x.txt"), "hello")
    Util.RenameFile(dir .. "x.txt", dir .. "y.txt")
    eq(Util.HasFile(dir .. "y.txt"), true)
    Util.ClearDirectory(dir)
    eq(Util.HasFile(dir .. "y.txt"), false)
    Util.DeleteDirectory(dir)
end

function t.CallMethodReachesScriptTables()
    Probe = { f = function(a, b, c) return a + b, c end }
    local r = Util.CallMethod("Probe", "f", { 1, 2.5, "text" })
    eq(r[1], 3.5)
    eq(r[2], "text")
    eq(Util.CallMethod("Probe", "missing", {}), nil, "a missing function gives none")
    Probe = nil
end

return t
