-- The lobby's capture to share: the capture button draws a share card (the prefab "ShareCard" of the
-- screen's bundle) and writes it as the capture file (TextureUtility, "capture.jpg" in the data
-- folder's Tmp/). The share card is a canvas of its own that a camera draws, on layer 8, which only
-- its camera sees: a camera draws camera canvases and none of the screen-overlay ones the lobby is on.
-- The camera stays disabled, so that the card is drawn only when it is captured, into a target of
-- SIZE pixels; the card shows the player of the top bar, the centred game mode and the first room in
-- view. When the file is written, one line gives its path and the size it decodes to: "capture
-- written: <path>, a 640x360 JPEG".
local Log = require("Common.Log")
local Guard = require("Common.Guard")

local Capture = {}

Capture.WIDTH, Capture.HEIGHT = 640, 360

local function component(root, path, type)
    local child = root.transform:Find(path)
    return child and child.gameObject:GetComponent(type)
end

-- Loads the share card through `resources` and puts it at the top of the scene, its camera pointed
-- at a target of its own; `share.card` is set once it is there.
function Capture.Load(share, resources)
    Guard.Call(resources, "ResourceManager", "LoadPrefab", "hallscreen.abpack", { "ShareCard" }, function(objects)
        local prefab = Guard.Element(objects, 1)
        if not prefab then
            Log.Info("the share card did not load")
            return
        end
        local card = prefab:Instantiate()
        local camera = card:GetComponent("Camera")
        camera.targetTexture = engine.RenderTexture.New(Capture.WIDTH, Capture.HEIGHT)
        share.card, share.camera = card, camera
        if share.sprites then Capture.Skin(share, share.sprites) end
    end)
end

-- The share card's art (`sprites`: the art bundle's sprites by name), now or once the card is there.
function Capture.Skin(share, sprites)
    share.sprites = sprites
    if not share.card then return end
    local background, logo = component(share.card, "Background", "Image"), component(share.card, "Logo", "Image")
    if sprites.panel then
        background.sprite = sprites.panel
        background.type = engine.ImageType.Sliced
    end
    if sprites.logo then logo.sprite = sprites.logo end
end

-- Fills the share card from the lobby `screen` (the player, `mode`, the room `room`) and captures it
-- at the end of the frame, through a routine that `owner` (a behaviour) runs.
function Capture.Take(share, screen, owner, mode, room)
    if not share.card then
        Log.Info("capture pressed, but the share card is not there")
        return
    end
    local card = share.card
    component(card, "Nickname", "Text").text = component(screen, "TopBar/Nickname", "Text").text
    component(card, "Coins", "Text").text = component(screen, "TopBar/Coins", "Text").text .. " 金币"
    component(card, "Invite", "Text").text = string.format("来「%s」房间 %06d，一起玩！", mode, room + 1)
    local avatar, shown = component(card, "Avatar", "Image"), component(screen, "TopBar/Avatar", "Image")
    local picture = shown.overrideSprite or shown.sprite
    if picture then
        avatar.sprite = picture
        avatar.color = engine.Color(1, 1, 1, 1)
    end
    local area = engine.Rect.New(0, 0, Capture.WIDTH, Capture.HEIGHT)
    local routine = TextureUtility.CaptureByCameraToPath(share.camera, area, function(path)
        if not path then
            Log.Info("the capture was not written")
            return
        end
        local file = io.open(path, "rb")
        local bytes = file and file:read("*a")
        if file then file:close() end
        local decoded = engine.Texture2D.New(1, 1)
        if not (bytes and decoded:LoadImage(bytes)) then
            Log.Info("the capture %s does not decode", path)
            return
        end
        Log.Info("capture written: %s, a %dx%d JPEG", path, decoded.width, decoded.height)
    end)
    owner:StartCoroutine(routine)
end

return Capture
