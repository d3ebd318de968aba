-- The poker game's entry script: what the hall runs once the module is up to date.
local Poker = {}

function Poker.Describe()
    return "poker: two hole cards, five shared cards"
end

return Poker
