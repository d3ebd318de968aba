-- The hall's screen: a prefab from the bundle "hallscreen.abpack" (which depends on "art.abpack" for
-- its picture and sound), instantiated under the game canvas, its controls wired to the log.
local Log = require("Common.Log")
local Guard = require("Common.Guard")
local Version = require("Logic.Version")

local HallScreen = {}

local function component(root, path, type)
    local child = root.transform:Find(path)
    return child and child.gameObject:GetComponent(type)
end

local function showLogo(image, resources)
    Guard.Call(resources, "ResourceManager", "LoadSprite", "art.abpack", { "logo" }, function(sprites)
        local sprite = Guard.Element(sprites, 1)
        if not sprite then
            Log.Info("the logo did not load")
            return
        end
        image.sprite = sprite
        local rect = sprite.rect
        Log.Info("logo sprite %s: %dx%d", sprite.name, rect.width, rect.height)
    end)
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

local function wire(screen, resources)
    local title = component(screen, "Title", "Text")
    if title then title.text = title.text .. " v" .. Version end
    Log.Info("screen title: %s", title and title.text or "none")
    local button = component(screen, "PlayButton", "Button")
    if button then
        button.onClick:AddListener(function()
            Log.Info("play pressed")
            click("play pressed")
        end)
        local label = component(screen, "PlayButton/Label", "Text")
        Log.Info("play button: %s", label and label.text or "no label")
    end
    local volume = component(screen, "Volume", "Slider")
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
    local logo = component(screen, "Logo", "Image")
    if logo and resources then showLogo(logo, resources) end
    click("the screen is shown")
    music()
end

-- Instantiates the screen template `prefab` under `parent` (a canvas object; nil: the scene root) and
-- wires its controls; `resources` (nil: none) loads the logo. Returns the screen object.
function HallScreen.Present(prefab, parent, resources)
    local screen = parent and prefab:Instantiate(parent.transform) or prefab:Instantiate()
    Log.Info("instantiated %s under %s", screen.name, parent and parent.name or "the scene root")
    wire(screen, resources)
    return screen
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
