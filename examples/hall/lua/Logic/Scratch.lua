-- The lobby's scratch card (GuaGuaLe under its panel GuaGuaLeUI): a silver cover over a prize
-- ticket, rubbed away along the finger's path. The cover waits, inactive, for its texture from the
-- art bundle ("scratch"), since a card starts with the texture its cover has then; once enough of a
-- corner is scratched the whole cover goes and one line says so, "scratch card scratched open: 888
-- 金币". A double tap opens it at once ("scratch card opened by a double tap").
local Log = require("Common.Log")
local Guard = require("Common.Guard")

local Scratch = {}

-- The card of `place` (the object holding the GuaGuaLeUI), or nil when the place has none.
function Scratch.Find(place)
    local ui = place and place:GetComponent("GuaGuaLeUI")
    local cover = place and place.transform:Find("Cover")
    if not (ui and cover) then
        Log.Info("no scratch card in the lobby")
        return nil
    end
    local prize = place.transform:Find("Face/Prize").gameObject:GetComponent("Text")
    local card = { ui = ui, cover = cover.gameObject, prize = prize.text }
    ui:SetGglCallback(function(opened)
        local ggl = card.cover:GetComponent("GuaGuaLe")
        if opened then
            Log.Info("scratch card scratched open: %s", card.prize)
        elseif not ggl.isOpened then
            ggl:Reset(true)
            Log.Info("scratch card opened by a double tap: %s", card.prize)
        end
    end)
    return card
end

-- Loads the cover's texture through `resources` and lays the cover on the card.
function Scratch.Load(card, resources)
    if not card then return end
    Guard.Call(resources, "ResourceManager", "LoadTexture", "art.abpack", { "scratch" }, function(textures)
        local texture = Guard.Element(textures, 1)
        if not texture then
            Log.Info("the scratch card's cover did not load")
            return
        end
        card.ui:SetPokerBack(texture)
        card.cover:SetActive(true)
        Log.Info("scratch card ready: a %dx%d cover", texture.width, texture.height)
    end)
end

return Scratch
