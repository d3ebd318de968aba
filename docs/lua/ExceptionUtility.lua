---@meta
-- Generated from the runtime's bindings; do not edit.

---@class ExceptionUtility
---@field mGameId integer The game the player is in, as SetGameId set it; 0 until then.
ExceptionUtility = {}

---Switches the exception capture on (the host does at start-up): exception entries of the engine log and uncaught exceptions are reported and reach "Game"."OnLogException" or "Game"."OnUnhandledException"; a second call changes nothing.
function ExceptionUtility.HandledException() end

---Sets the game the player is in, named in the title of every later captured exception.
---@param gameId integer the game module's identifier; 0 for none
function ExceptionUtility.SetGameId(gameId) end
