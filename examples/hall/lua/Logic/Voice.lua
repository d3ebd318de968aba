-- A voice message on the simulated phone: two seconds recorded, uploaded to the voice store by the
-- host, downloaded again by its file id and played. scripts/demo.sh sets THISTLE_DEMO_VOICE to
-- "<app id> <key>" of its dev voice store.
local Log = require("Common.Log")
local Guard = require("Common.Guard")

local Voice = {}

local config = os.getenv("THISTLE_DEMO_VOICE")
local OPEN_ID, ROOM = "10001", "hall-8812"

function Voice.Start()
    if not config then return end
    local appId, key = config:match("^(%d+) (%S+)$")
    if not appId then
        Log.Info("cannot use the voice settings %s", config)
        return
    end
    local _, sdk = Guard.Static(IMSDKHelper, "IMSDKHelper", "CreateIMSDK")
    if not sdk then return end
    sdk:Init(appId, OPEN_ID, function(_, message) Log.Info("voice: %s", message) end)
    sdk:SetLuaCallback(
        function(_, message) Log.Info("%s", message) end,
        function(ok, fileId, duration, message)
            Log.Info("%s: file id %s, %d ms", message, fileId, duration)
            if ok then sdk:DownloadRecordedFile(fileId) end
        end,
        function(ok, path, _, message)
            Log.Info("%s: %s", message, path)
            if ok then sdk:PlayRecordedFile(path) end
        end,
        function(_, message) Log.Info("%s", message) end)
    sdk:ApplyPTTAuthbuffer(appId, ROOM, OPEN_ID, key)
    UpdateBeat:Add(function() Guard.Call(sdk, "IIMSDK", "Poll") end)
    Log.Info("recording a voice message")
    sdk:StartRecording()
    coroutine.start(function()
        coroutine.wait(2.0)
        sdk:StopRecording()
    end)
end

return Voice
