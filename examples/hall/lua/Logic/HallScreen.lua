-- The hall's lobby screen: a prefab from the bundle "hallscreen.abpack" (which depends on "art.abpack"
-- for its pictures and sound), instantiated under the game canvas. Its top bar shows the player
-- (avatar through the URL image cache, nickname and coins from the login answer); its controls are
-- skinned with the art bundle's sprites and wired to the log; the click effect sounds when it is shown,
-- at the volume slider's value. The notice toggle shows the notice
-- through an event binding of the prefab itself.
--
-- Its widgets each have a script of their own: the virtual grid of 100,000 rooms (Logic.Rooms, in
-- RoomsPanel/RoomsPlace), the snapping carousel of game modes (Logic.Modes, in ModesPanel/ModesPlace)
-- the scratch card (Logic.Scratch, in ScratchPanel/ScratchPlace) and the card squeeze (Logic.Squeeze,
-- the card in SqueezePanel/SqueezePlace opening the screen's Squeeze); the capture button writes a
-- share card as the capture file (Logic.Capture).
local Log = require("Common.Log")
local Guard = require("Common.Guard")
local Version = require("Logic.Version")
local Rooms = require("Logic.Rooms")
local Modes = require("Logic.Modes")
local Scratch = require("Logic.Scratch")
local Capture = require("Logic.Capture")
local Squeeze = require("Logic.Squeeze")

local HallScreen = {}

-- The screen on show, for the player's details that arrive with the login answer.
local current
-- The widgets of the screen on show.
local widgets = { share = {} }

-- Which sprite of the art bundle each graphic shows, sliced where the sprite has borders.
local SKIN = {
    { "TopBar", "panel", "Sliced" },
    { "TopBar/CoinIcon", "coin" },
    { "TopBar/Logo", "logo" },
    { "RoomsPanel", "panel", "Sliced" },
    { "ModesPanel", "panel", "Sliced" },
    { "ScratchPanel", "panel", "Sliced" },
    { "SqueezePanel", "panel", "Sliced" },
    { "PlayButton", "button", "Sliced" },
    { "CaptureButton", "button", "Sliced" },
    { "VolumeRow/Volume/Background", "panel", "Sliced" },
    { "VolumeRow/Volume/FillArea/Fill", "panel", "Sliced" },
    { "VolumeRow/Volume/HandleArea/Handle", "knob" },
    { "NoticeToggle/Box", "panel", "Sliced" },
    { "NoticeToggle/Box/Check", "panel", "Sliced" },
    { "Notice", "panel", "Sliced" },
    { "RoomsPanel/RoomsPlace/Scroll/Content/Cell", "panel", "Sliced" },
    { "ScratchPanel/ScratchPlace/Face", "ticket" },
}

local function component(root, path, type)
    local child = root.transform:Find(path)
    return child and child.gameObject:GetComponent(type)
end

local function skin(screen, resources)
    local names, seen = {}, {}
    for _, entry in ipairs(SKIN) do
        if not seen[entry[2]] then
            seen[entry[2]] = true
            names[#names + 1] = entry[2]
        end
    end
    Guard.Call(resources, "ResourceManager", "LoadSprite", "art.abpack", names, function(sprites)
        local byName = {}
        for i, name in ipairs(names) do byName[name] = Guard.Element(sprites, i) end
        local skinned = 0
        for _, entry in ipairs(SKIN) do
            local image, sprite = component(screen, entry[1], "Image"), byName[entry[2]]
            if image and sprite then
                image.sprite = sprite
                if entry[3] then image.type = engine.ImageType[entry[3]] end
                skinned = skinned + 1
            end
        end
        if widgets.rooms then Rooms.Skin(widgets.rooms, byName.panel) end
        Modes.Skin(widgets.modes, byName.button)
        Capture.Skin(widgets.share, byName)
        local logo = byName.logo
        if logo then Log.Info("logo sprite %s: %dx%d", logo.name, logo.rect.width, logo.rect.height) end
        Log.Info("skinned %d of %d graphics", skinned, #SKIN)
    end)
    Scratch.Load(widgets.scratch, resources)
    Capture.Load(widgets.share, resources)
    Squeeze.Load(widgets.squeeze, resources)
end

-- The click effect and the music of "art.abpack" at the slider's volume; the click's end wait is
-- shown in the log.
local sound = { volume = 0.5, plays = 0 }

local function music()
    local pool = Guard.Service("GetAudioPoolManager")
    if not pool then return end
    Log.Info("music at volume %.2f", sound.volume)
    Guard.Call(pool, "AudioPoolManager", "PlayMusic", "art.abpack", "music", true, sound.volume)
end

local function click(why)
    local pool = Guard.Service("GetAudioPoolManager")
    if not pool then return end
    sound.plays = sound.plays + 1
    local play = sound.plays
    Log.Info("click effect %d (%s) at volume %.2f", play, why, sound.volume)
    Guard.Call(pool, "AudioPoolManager", "PlayOneShot", "art.abpack", "click", true, sound.volume, function()
        Log.Info("click effect %d ended", play)
    end)
end

local function wire(screen)
    local title = component(screen, "TopBar/Title", "Text")
    if title then title.text = title.text .. " v" .. Version end
    Log.Info("screen title: %s", title and title.text or "none")
    local button = component(screen, "PlayButton", "Button")
    if button then
        button.onClick:AddListener(function() Log.Info("play pressed") end)
        local label = component(screen, "PlayButton/Label", "Text")
        Log.Info("play button: %s", label and label.text or "no label")
    end
    local capture = component(screen, "CaptureButton", "Button")
    if capture then
        capture.onClick:AddListener(function()
            Log.Info("capture pressed")
            Capture.Take(widgets.share, screen, capture, Modes.Centred(widgets.modes), Rooms.FirstInView(widgets.rooms))
        end)
    end
    local volume = component(screen, "VolumeRow/Volume", "Slider")
    if volume then
        volume.onValueChanged:AddListener(function(v)
            Log.Info("volume %.2f", v)
            sound.volume = v
            local pool = Guard.Service("GetAudioPoolManager")
            if pool then
                Guard.Call(pool, "AudioPoolManager", "SetSoundVolume", true, v)
                Guard.Call(pool, "AudioPoolManager", "SetMusicVolume", true, v)
            end
        end)
        volume.value = 0.5
    end
    local notice = component(screen, "NoticeToggle", "Toggle")
    if notice then
        notice.onValueChanged:AddListener(function(on)
            local shown = screen.transform:Find("Notice")
            Log.Info("notice %s", (on and shown and shown.gameObject.activeSelf) and "shown" or "hidden")
        end)
    end
    local rooms = screen.transform:Find("RoomsPanel/RoomsPlace")
    widgets.rooms = Rooms.Fill(rooms and rooms.gameObject)
    local modes = screen.transform:Find("ModesPanel/ModesPlace")
    widgets.modes = Modes.Fill(modes and modes.gameObject)
    local scratch = screen.transform:Find("ScratchPanel/ScratchPlace")
    widgets.scratch = Scratch.Find(scratch and scratch.gameObject)
    widgets.squeeze = Squeeze.Find(screen)
    click("the screen is shown")
    music()
end

-- Instantiates the screen template `prefab` under `parent` (a canvas object; nil: the scene root) and
-- wires its controls; `resources` (nil: none) loads the art. Returns the screen object.
function HallScreen.Present(prefab, parent, resources)
    local screen = parent and prefab:Instantiate(parent.transform) or prefab:Instantiate()
    Log.Info("instantiated %s under %s", screen.name, parent and parent.name or "the scene root")
    wire(screen)
    if resources then skin(screen, resources) end
    current = screen
    if HallScreen.pendingPlayer then HallScreen.ShowPlayer(HallScreen.pendingPlayer) end
    return screen
end

-- The player's nickname and coins in the top bar, and the avatar at `user.avatar` (a URL, nil: none)
-- through the URL image cache; a screen that is not there yet shows them when it comes.
function HallScreen.ShowPlayer(user)
    if not current then
        HallScreen.pendingPlayer = user
        return
    end
    HallScreen.pendingPlayer = nil
    local nickname = component(current, "TopBar/Nickname", "Text")
    if nickname then nickname.text = tostring(user.nickname) end
    local coins = component(current, "TopBar/Coins", "Text")
    if coins then coins.text = string.format("%d", user.coins or 0) end
    Log.Info("top bar: %s, %d coins", tostring(user.nickname), user.coins or 0)
    local avatar = component(current, "TopBar/Avatar", "Image")
    local pool = Guard.Service("GetUrlSpritePoolManager")
    if not (avatar and pool and user.avatar) then return end
    local cached = io.open(UrlSpritePoolManager.GetCachePath(user.avatar), "rb")
    if cached then cached:close() end
    local from = cached and "from /NetCache/" or "from the resource server"
    avatar.color = engine.Color(1, 1, 1, 1)
    Guard.Call(pool, "UrlSpritePoolManager", "LoadImage", avatar, user.avatar, function()
        local shown = avatar.overrideSprite
        Log.Info("avatar shown %dx%d %s", shown and shown.rect.width or 0, shown and shown.rect.height or 0, from)
    end, 96)
end

-- Loads the screen through the resource manager and shows it under `parent`.
function HallScreen.Show(parent)
    local resources = Guard.Service("GetResourceManager")
    if not resources then return end
    Guard.Call(resources, "ResourceManager", "LoadPrefab", "hallscreen.abpack", { "HallScreen" },
        function(objects, param)
            local prefab = Guard.Element(objects, 1)
            if not prefab then
                Log.Info("the screen %s did not load", tostring(Guard.Element(param, 1)))
                return
            end
            HallScreen.Present(prefab, parent, resources)
        end, { "HallScreen" })
end

return HallScreen
