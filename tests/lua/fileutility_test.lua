-- FileUtility as scripts call it: byte strings are Lua strings that keep every byte, a missing file
-- reads as an empty string rather than nil, and a nil byte string writes nothing.
local t = {}
local eq = expect_eq  -- given by the runner

local function folder()
    local path = os.tmpname()
    os.remove(path)
    assert(FileUtility.CreateDirectory(path), path)
    return path
end

function t.BytesRoundTripWithNulsAndAMissingFileIsEmpty()
    local dir = folder()
    local bytes = "\0\1\255 cards"
    eq(FileUtility.WriteToFile(bytes, dir .. "/sub/data.bin"), true, "write")
    eq(FileUtility.ReadFromFile(dir .. "/sub/data.bin"), bytes, "read")
    eq(FileUtility.ReadFromFile(dir .. "/missing.bin"), "", "missing")
    eq(FileUtility.WriteToFile(nil, dir .. "/nothing.bin"), false, "nil bytes")
    eq(FileUtility.ReadFromFile(dir .. "/nothing.bin"), "", "nothing written")
    eq(FileUtility.DeleteDirItems(" " .. dir .. " "), true, "empty")
    eq(FileUtility.ReadFromFile(dir .. "/sub/data.bin"), "", "deleted")
    os.remove(dir)
end

function t.TextAndTheTemporaryFolderName()
    local dir = folder()
    eq(FileUtility.TMP_CACHE_PATH, "/Tmp/")
    eq(FileUtility.WriteStreamingAssetTxt(dir .. "/a.txt", "text"), true, "write")
    eq(FileUtility.ReadFromFile(dir .. "/a.txt"), "text", "read")
    eq(FileUtility.LoadTextFromResources("no/such/resource"), nil, "absent resource")
    eq(FileUtility.DeleteDirItems(dir), true, "empty")
    os.remove(dir)
end

return t
