-- A hall that sets a time scale that is not a number: the assignment fails in the script, and the run
-- ends when its seconds are over.
-- luacheck: ignore 122 (the time scale is a settable field of the engine's class table)
Game = {}
local Time = engine.Time

function Game.OnInitOK()
    local ok, err = pcall(function() Time.timeScale = 0 / 0 end)
    print("[nan-timescale] refused: " .. tostring(not ok) .. ": " .. tostring(err))
    Time.timeScale = 2
end

function Game.OnDestroy()
    print("[nan-timescale] OnDestroy ran at game time " .. engine.Time.time)
end
