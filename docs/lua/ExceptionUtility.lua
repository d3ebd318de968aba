---@meta
-- Generated from the runtime's bindings; do not edit.

---@class ExceptionUtility
---@field mGameId integer
ExceptionUtility = {}

function ExceptionUtility.HandledException() end

---@param gameId integer
function ExceptionUtility.SetGameId(gameId) end
