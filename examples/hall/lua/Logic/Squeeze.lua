-- The lobby's card squeeze (RubPokerUtility): a tap on the face-down card in SqueezePanel/SqueezePlace
-- opens the squeeze over the whole screen (the screen's Squeeze object, which takes every press while
-- it is up), where a drag upward or leftward peels the card open by hand through its views' animators
-- ("Rub" at the drag's share, "Turn" past 95 %); the reveal's end hides the squeeze again and the
-- card in the lobby shows its face, with one line: "card squeezed open: 红桃 A".
local Log = require("Common.Log")
local Guard = require("Common.Guard")

local Squeeze = {}

Squeeze.CARD = "红桃 A"

-- The squeeze of the lobby `screen`, or nil when it has none.
function Squeeze.Find(screen)
    local overlay = screen.transform:Find("Squeeze")
    local place = screen.transform:Find("SqueezePanel/SqueezePlace/Card")
    local rub = overlay and overlay.gameObject:GetComponent("RubPokerUtility")
    if not (rub and place) then
        Log.Info("no card squeeze in the lobby")
        return nil
    end
    local squeeze = {
        rub = rub,
        card = place.gameObject:GetComponent("RawImage"),
        leftFace = overlay:Find("Card/ZuoYou/Face").gameObject:GetComponent("RawImage"),
    }
    place.gameObject:GetComponent("Button").onClick:AddListener(function() Squeeze.Open(squeeze) end)
    return squeeze
end

-- Loads the card's back and face through `resources`.
function Squeeze.Load(squeeze, resources)
    if not squeeze then return end
    Guard.Call(resources, "ResourceManager", "LoadTexture", "art.abpack", { "card-back" }, function(textures)
        local back = Guard.Element(textures, 1)
        if not back then return end
        squeeze.rub:SetPokerBack(back)
        squeeze.card.texture = back
    end)
    Guard.Call(resources, "ResourceManager", "LoadSprite", "art.abpack", { "card-face" }, function(sprites)
        squeeze.face = Guard.Element(sprites, 1)
    end)
end

-- Shows the squeeze with the card face down.
function Squeeze.Open(squeeze)
    if not squeeze.face then
        Log.Info("the card squeeze has no card yet")
        return
    end
    squeeze.leftFace.texture = squeeze.face.texture
    squeeze.rub:ReadyToRub(squeeze.face, function()
        squeeze.rub:Hide()
        squeeze.card.texture = squeeze.face.texture
        Log.Info("card squeezed open: %s", Squeeze.CARD)
    end)
    -- Both views closed, whatever the last reveal left them at.
    for _, animator in ipairs({ squeeze.rub.animatorShangXia, squeeze.rub.animatorZuoYou }) do
        animator:Play("Rub", 0, 0)
    end
    Log.Info("card squeeze shown: drag the card up or to the left")
end

return Squeeze
