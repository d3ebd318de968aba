-- Shows the hall's lobby as the resource manager would, from the packed bundles (read and descrambled
-- here), with a fixed player, for a picture of it: the run's last frame is compared with a reference.
-- Prints "lobby shown" once the screen is there.
local HallScreen = require("Logic.HallScreen")

Game = {}

-- The repeating-key XOR of the bundle files.
local function descramble(data, key)
    local out = {}
    for i = 1, #data do
        out[i] = string.char(bit.bxor(data:byte(i), key:byte((i - 1) % #key + 1)))
    end
    return table.concat(out)
end

local function bundle(folder, key, path)
    local file = assert(io.open(folder .. "/" .. path, "rb"))
    local data = file:read("*a")
    file:close()
    return assert(engine.AssetBundle.LoadFromMemory(descramble(data, key)), path)
end

-- What the screen asks of the resource manager, answered at once from the two bundles.
local function resources(screen, art)
    local function loader(from, type)
        return function(_, _, names, done)
            local assets = {}
            for i, name in ipairs(names) do assets[i] = from:LoadAsset(name, type) end
            done(assets)
        end
    end
    return {
        LoadPrefab = loader(screen, engine.AssetType.Prefab),
        LoadSprite = loader(art, engine.AssetType.Sprite),
        LoadTexture = loader(art, engine.AssetType.Texture),
    }
end

function Game.OnInitOK()
    local folder, key = os.getenv("THISTLE_TEST_HALL"), os.getenv("THISTLE_TEST_KEY")
    local screen = bundle(folder, key, "ui/hallscreen.abpack")
    local art = bundle(folder, key, "common/art.abpack")
    local canvas = Thistlecombe.LuaHelper.GetGameCanvas()
    local prefab = screen:LoadAsset("HallScreen", engine.AssetType.Prefab)
    HallScreen.Present(prefab, canvas.gameObject, resources(screen, art))
    HallScreen.ShowPlayer({ nickname = "玩家1", coins = 12880 })
    print("[test] lobby shown")
    io.stdout:flush()
end

function Game.OnDestroy() end
