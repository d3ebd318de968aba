-- Brings a game module up to date through the update controller, as the hall does when the player
-- opens a game: check the module against the server's files.txt and download what differs. The
-- controller reports to the script module "DownloadManager". The module's files stay in its own data
-- folder; its bundle manifest is not loaded here, since the asset bundle manager reads every manifest
-- from the hall's folder (ResourceInited is for manifests the hall carries).
local Log = require("Common.Log")
local Guard = require("Common.Guard")

local GameUpdate = {}

local current        -- the module being updated
local progressLines = 0

local function controller(method, ...)
    local manager = Guard.Service("GetGameManager")
    if not manager then return false end
    Log.Info("GameManager.%s(%s)", method, table.concat({ ... }, ", "))
    return Guard.Call(manager, "GameManager", method, ...)
end

local function ready()
    Log.Info("%s: up to date; the game can start", current)
end

-- What the update controller tells the scripts about the module being updated.
DownloadManager = {
    ExtractCompleted = function() Log.Info("%s: the packaged copy is in the data folder", current) end,
    CheckCompleted = function(sizes)
        local bytes, count = Guard.Element(sizes, 1) or 0, Guard.Element(sizes, 2) or 0
        Log.Info("%s: the check lists %d file(s), %d bytes to download", current, count, bytes)
        if count > 0 then
            controller("UpdateResource", current)
        else
            ready()
        end
    end,
    CheckTimeOut = function() Log.Info("%s: the check server did not answer in time", current) end,
    CheckFailed = function() Log.Info("%s: the check failed", current) end,
    UpdateProgress = function(received)
        progressLines = progressLines + 1
        if progressLines <= 3 or progressLines % 30 == 0 then
            Log.Info("%s: %s bytes of the current file", current, tostring(received))
        end
    end,
    NodeUpdateCompleted = function() Log.Info("%s: one file downloaded", current) end,
    DownloadFailed = function() Log.Info("%s: a download failed; the update stopped", current) end,
    UpdateCompleted = function()
        Log.Info("%s: every file downloaded", current)
        ready()
    end,
    ResourceInited = function() Log.Info("%s: the bundle manifest is loaded; the game is ready", current) end,
}

-- Starts the update of `module` ("poker").
function GameUpdate.Start(module)
    current = module
    progressLines = 0
    Log.Info("updating the game module %s", module)
    controller("CheckResource", module)
end

return GameUpdate
