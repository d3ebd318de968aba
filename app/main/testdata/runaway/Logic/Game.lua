-- A hall whose start-up never ends: OnInitOK loops forever, as a broken script might.
Game = {}

function Game.OnInitOK()
    print("[runaway] OnInitOK starts a loop that never ends")
    local n = 0
    while true do n = n + 1 end
end

function Game.OnDestroy()
    print("[runaway] OnDestroy ran")
end
