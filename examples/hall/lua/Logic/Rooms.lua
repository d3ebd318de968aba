-- The lobby's room list: a virtual grid (GridView, two rooms a row) of ROOM_COUNT rooms, of which
-- only the cells in view and a row or two to spare are alive. Each cell's script object is made once
-- by `newRoomCell` and filled again by `showRoom` whenever the grid moves it to another room; the
-- rooms themselves are worked out from their number, as a server's list would give them.
--
-- When the rooms in view change, one line says which they are and that each of them is on a live
-- cell showing its own number: "rooms in view: 7 to 18 (16 of 16 cells alive for 100000 rooms)".
local Log = require("Common.Log")

local Rooms = {}

Rooms.ROOM_COUNT = 100000
local PER_ROW = 2
local STAKES = { 10, 50, 100, 500, 1000 }
local SEATS = 4

-- Room `index` (from 0): its number, stake and players seated.
function Rooms.Room(index)
    return {
        number = index + 1,
        stake = STAKES[index % #STAKES + 1],
        players = (index * 7 + 3) % (SEATS + 1),
    }
end

function Rooms.Label(index)
    return string.format("房间 %06d", index + 1)
end

local RoomCell = {}
RoomCell.__index = RoomCell

local function newRoomCell(go)
    local function text(path) return go.transform:Find(path).gameObject:GetComponent("Text") end
    return setmetatable({
        go = go,
        image = go:GetComponent("Image"),
        name = text("Name"),
        stake = text("Stake"),
        seats = text("Seats"),
    }, RoomCell)
end

local FULL, OPEN = engine.Color(0.2, 0.22, 0.3, 1), engine.Color(0.24, 0.28, 0.4, 1)

local function showRoom(cellObject, cell)
    local room = Rooms.Room(cell.index)
    cellObject.name.text = Rooms.Label(cell.index)
    cellObject.stake.text = string.format("底分 %d", room.stake)
    cellObject.seats.text = string.format("%d/%d 人", room.players, SEATS)
    cellObject.image.color = room.players == SEATS and FULL or OPEN
end

-- The rooms whose rows are at least partly in view, from `first` to `last` (counted from 0), for
-- the content scrolled `y` units up.
local function inView(grid, y)
    local row = grid.cellSize.y + grid.Spacing.y
    local height = grid.scrollViewSize.y
    local first = math.max(0, math.floor(y / row)) * PER_ROW
    local last = math.min(grid.dataCount - 1, (math.floor((y + height - 1) / row) + 1) * PER_ROW - 1)
    return first, last
end

-- A line about the rooms in view, when they changed: each of them must be on an active cell that
-- shows its number, and no more cells may be alive than the grid keeps.
local function report(list)
    local grid = list.grid
    local first, last = inView(grid, list.content.anchoredPosition.y)
    if first == list.first and last == list.last then return end
    list.first, list.last = first, last
    local shown, alive = {}, 0
    for _, cell in ipairs(grid:GetCells()) do
        if cell.gameObject.activeSelf then
            alive = alive + 1
            local label = cell.transform:Find("Name").gameObject:GetComponent("Text").text
            if label == Rooms.Label(cell.index) then shown[cell.index] = true end
        end
    end
    for i = first, last do
        if not shown[i] then
            Log.Info("room %d is in view but not shown", i + 1)
            return
        end
    end
    if alive > grid.realCellCount then
        Log.Info("%d cells are alive, more than the %d the grid keeps", alive, grid.realCellCount)
        return
    end
    Log.Info("rooms in view: %d to %d (%d of %d cells alive for %d rooms)", first + 1, last + 1, alive,
        grid.realCellCount, grid.dataCount)
end

-- Fills the grid of `place` (the object holding the GridView) with the rooms. Returns the list, or
-- nil when the place has no grid.
function Rooms.Fill(place)
    local grid = place and place:GetComponent("GridView")
    if not grid then
        Log.Info("no room grid in the lobby")
        return nil
    end
    grid:InitLuaGridView(Rooms.ROOM_COUNT, newRoomCell, showRoom)
    local list = { grid = grid, content = grid.gridRectTransform }
    grid.scrollRect.onValueChanged:AddListener(function() report(list) end)
    report(list)
    return list
end

-- The cells made before the art arrived get the room sprite (`sprite`) the template now has.
function Rooms.Skin(list, sprite)
    if not sprite then return end
    for _, cell in ipairs(list.grid:GetCells()) do
        local image = cell.gameObject:GetComponent("Image")
        image.sprite = sprite
        image.type = engine.ImageType.Sliced
    end
end

-- The first room in view (counted from 0), for the share card.
function Rooms.FirstInView(list)
    return list and list.first or 0
end

return Rooms
