-- The lobby's game modes: a carousel (ScrollEffectTool over a one-row GridLayoutGroup) that a swipe
-- pages by one mode and glides to rest with a mode in the middle, each mode's card shrinking and
-- dimming with its distance from the middle (GridEffectTool), so that the centred one is the largest.
--
-- The modes are clones of the place's inactive ModeTemplate. The grid's pivot lies half a card into
-- its first card, so that mode i is in the middle when the content has moved i cards to the left,
-- which is where ScrollEffectTool puts it. After each glide one line names the centred mode and says
-- whether its card is the largest: "mode centred: 麻将 (2 of 6), the largest at 1.00 (next 0.67)".
local Log = require("Common.Log")

local Modes = {}

Modes.MODES = {
    { name = "斗地主", online = 12840, color = { 0.85, 0.35, 0.3 } },
    { name = "麻将", online = 20315, color = { 0.25, 0.6, 0.4 } },
    { name = "德州扑克", online = 8640, color = { 0.3, 0.45, 0.8 } },
    { name = "跑得快", online = 5120, color = { 0.8, 0.55, 0.2 } },
    { name = "牛牛", online = 9977, color = { 0.6, 0.35, 0.75 } },
    { name = "十三水", online = 3310, color = { 0.2, 0.55, 0.7 } },
}

local GLIDE_SECONDS = 0.5

local function report(carousel)
    local index = carousel.tool:GetItemIndex()
    local largest, scale, next = nil, -1, 0
    for i, item in ipairs(carousel.items) do
        if item.effect.scale > scale then largest, scale = i, item.effect.scale end
    end
    local neighbour = carousel.items[index + 2] or carousel.items[index]
    if neighbour then next = neighbour.effect.scale end
    local mode = Modes.MODES[index + 1]
    if largest ~= index + 1 then
        Log.Info("mode %s is centred but %s is the largest", mode.name, Modes.MODES[largest].name)
        return
    end
    Log.Info("mode centred: %s (%d of %d), the largest at %.2f (next %.2f)", mode.name, index + 1, #Modes.MODES,
        scale, next)
end

-- Fills the carousel of `place` (the object holding the ScrollEffectTool) with the modes. Returns
-- the carousel, or nil when the place has none.
function Modes.Fill(place)
    local tool = place and place:GetComponent("ScrollEffectTool")
    local template = place and place.transform:Find("ModeTemplate")
    if not (tool and template and tool.grid) then
        Log.Info("no modes carousel in the lobby")
        return nil
    end
    local grid = tool.grid
    local rect = grid.gameObject:GetComponent("RectTransform")
    local cell = grid.cellSize.x
    local carousel = { tool = tool, items = {} }
    for i, mode in ipairs(Modes.MODES) do
        local item = engine.Object.Instantiate(template.gameObject, grid.transform)
        item.name = "Mode" .. i
        local card = item.transform:Find("Card").gameObject
        card:GetComponent("Image").color = engine.Color(mode.color[1], mode.color[2], mode.color[3], 1)
        card.transform:Find("Label").gameObject:GetComponent("Text").text = mode.name
        card.transform:Find("Online").gameObject:GetComponent("Text").text = string.format("在线 %d", mode.online)
        item:SetActive(true)
        carousel.items[i] = { go = item, effect = item:GetComponent("GridEffectTool") }
    end
    local width = cell * #Modes.MODES
    rect.sizeDelta = engine.Vector2(width, rect.sizeDelta.y)
    rect.pivot = engine.Vector2(cell / 2 / width, 0.5)
    tool:SetGridTransform()
    tool:SetCallBack(function()
        coroutine.start(function()
            coroutine.wait(GLIDE_SECONDS + 0.1)
            report(carousel)
        end)
    end)
    return carousel
end

-- The name of the centred mode, for the share card.
function Modes.Centred(carousel)
    local mode = Modes.MODES[(carousel and carousel.tool:GetItemIndex() or 0) + 1]
    return mode and mode.name or ""
end

-- The mode cards made before the art arrived get the button sprite.
function Modes.Skin(carousel, sprite)
    if not (carousel and sprite) then return end
    for _, item in ipairs(carousel.items) do
        local image = item.go.transform:Find("Card").gameObject:GetComponent("Image")
        image.sprite = sprite
        image.type = engine.ImageType.Sliced
    end
end

return Modes
