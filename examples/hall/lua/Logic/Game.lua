-- The demo hall's main script: what a game team's "Logic/Game" does on start-up, kept small.
local Log = require("Common.Log")
local cjson = require("cjson")

Game = {}

local Util = Thistlecombe.Util
local frames = 0

local function onUpdate()
    frames = frames + 1
end

function Game.OnInitOK()
    Log.Info("OnInitOK: the hall is running on %s", Util.GetPlatform())
    Log.Info("data folder: %s", Util.DataPath)
    Log.Info("bundle prefix: %s", Util.GetRelativePath())
    local canvas = Thistlecombe.LuaHelper.GetGameCanvas()
    Log.Info("game canvas: %s", canvas and canvas.gameObject.name or "none")
    Log.Info("manifest sample: %s", cjson.encode({ module = "hall", files = 2 }))
    UpdateBeat:Add(onUpdate)
    coroutine.start(function()
        coroutine.wait(1.0)
        Log.Info("one second of game time later: %d frames seen by the update event", frames)
        coroutine.step(2)
        Log.Info("Uid('player_42_7') = %s, Int(2.5) = %d, Float(1.005) = %.2f",
            Util.Uid("player_42_7"), Util.Int(2.5), Util.Float(1.005))
    end)
end

function Game.OnEscapeClick()
    Log.Info("escape pressed")
end

function Game.OnApplicationPause(paused)
    Log.Info("application %s", paused and "paused" or "resumed")
end

function Game.OnDestroy()
    UpdateBeat:Remove(onUpdate)
    Log.Info("OnDestroy: the hall closes after %d frames", frames)
end
