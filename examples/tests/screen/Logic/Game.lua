-- Runs the hall's screen and update scripts against the real engine without the resource manager:
-- the screen bundle is read and descrambled here, its prefab presented under the game canvas, and the
-- update notifications are delivered as the update controller delivers them. Prints "checks passed"
-- when every check holds; the first failing check raises an error that names it.
local HallScreen = require("Logic.HallScreen")
local GameUpdate = require("Logic.GameUpdate")
local Guard = require("Common.Guard")

Game = {}

local function check(condition, what)
    if not condition then error("check failed: " .. what, 2) end
end

-- The repeating-key XOR of the bundle files.
local function descramble(data, key)
    local out = {}
    for i = 1, #data do
        local k = key:byte((i - 1) % #key + 1)
        out[i] = string.char(bit.bxor(data:byte(i), k))
    end
    return table.concat(out)
end

local function component(root, path, type)
    local child = root.transform:Find(path)
    return child and child.gameObject:GetComponent(type)
end

function Game.OnInitOK()
    local folder, key = os.getenv("THISTLE_TEST_HALL"), os.getenv("THISTLE_TEST_KEY")
    check(folder and key, "THISTLE_TEST_HALL and THISTLE_TEST_KEY are set")
    local file = assert(io.open(folder .. "/ui/hallscreen.abpack", "rb"))
    local data = file:read("*a")
    file:close()
    local bundle = engine.AssetBundle.LoadFromMemory(descramble(data, key))
    check(bundle, "the screen bundle loads once descrambled")
    local prefab = bundle:LoadAsset("HallScreen", engine.AssetType.Prefab)
    check(prefab, "the bundle holds the prefab HallScreen")

    local canvas = Thistlecombe.LuaHelper.GetGameCanvas()
    local screen = HallScreen.Present(prefab, canvas.gameObject, nil)
    check(screen.transform.parent == canvas.transform, "the screen is under the game canvas")
    check(component(screen, "TopBar/Title", "Text").text == "蓟园棋牌大厅 v1.0.0", "the title carries the version")
    check(component(screen, "VolumeRow/Volume", "Slider").value == 0.5, "the volume was set")
    component(screen, "PlayButton", "Button").onClick:Invoke()
    local notice = screen.transform:Find("Notice").gameObject
    check(not notice.activeSelf, "the notice starts hidden")
    component(screen, "NoticeToggle", "Toggle").isOn = true
    check(notice.activeSelf, "the notice toggle shows the notice through the prefab's event binding")

    check(Guard.Element({ 7, 8 }, 2) == 8, "arrays counted from 1")
    check(Guard.Element({ [0] = 7, [1] = 8 }, 1) == 7 or Guard.Element({ [0] = 7, [1] = 8 }, 1) == 8,
        "arrays counted from 0 give an element")
    check(Guard.Element(nil, 1) == nil, "no array, no element")
    check(Guard.Call(Thistlecombe.LuaHelper, "LuaHelper", "NoSuchMethod") == false, "a missing method is refused")

    GameUpdate.Start("poker")
    DownloadManager.CheckCompleted({ 2048, 2 })
    DownloadManager.UpdateProgress("1024")
    DownloadManager.NodeUpdateCompleted()
    DownloadManager.UpdateCompleted()
    DownloadManager.ResourceInited()
    DownloadManager.CheckFailed()
    print("[test] checks passed")
    io.stdout:flush()
end

function Game.OnDestroy() end
