-- The phone's services as the hall uses them on the simulated Android phone: the battery, the device
-- id, the clipboard, the public IP, the position service, a WeChat share, a picture from the gallery
-- uploaded to the object store, a voice message (Logic.Voice), and the exception capture with the game
-- set.
local Log = require("Common.Log")
local Guard = require("Common.Guard")
local Voice = require("Logic.Voice")

local Native = {}

-- "secretId secretKey bucket appId region" of the dev object store; scripts/demo.sh sets it.
local objectStore = os.getenv("THISTLE_DEMO_OBJECT_STORE")
-- Set by scripts/demo.sh: one per-frame function fails on purpose, for the exception capture to show.
local failOnPurpose = os.getenv("THISTLE_DEMO_SCRIPT_ERROR") == "1"

local function upload(path)
    if not objectStore then return end
    local id, secret, bucket, appId, region = objectStore:match("^(%S+) (%S+) (%S+) (%S+) (%S+)$")
    if not id then
        Log.Info("cannot use the object store %s", objectStore)
        return
    end
    local key = "hall/gallery/" .. path:match("[^/]*$")
    local start = Guard.Method(FileUtility, "FileUtility", "UploadFile")
    if not start then return end
    start(path, key, appId, id, secret, region, bucket, function(ok, localPath, remotePath)
        Log.Info("upload of %s as %s: %s", localPath, remotePath, ok and "stored" or "failed")
    end)
end

-- What the host tells the module "UserManager" about these services.
function Native.OnLbsSuccess(city) Log.Info("OnLbsSuccess: the position service runs (city \"%s\")", city) end
function Native.OnGetRealIpSuccess(ip) Log.Info("OnGetRealIpSuccess: the public IP is %s", ip) end
function Native.OnWXShareSuccess(message) Log.Info("OnWXShareSuccess: %s", message) end

-- What the exception capture tells the module "Game".
function Native.OnLogException(_, title) Log.Info("OnLogException: %s", tostring(title)) end
function Native.OnUnhandledException(_, title) Log.Info("OnUnhandledException: %s", tostring(title)) end

function Native.Start()
    local _, level = Guard.Static(BatteryUtility, "BatteryUtility", "GetBatteryLevel")
    Log.Info("battery level: %s%%", tostring(level))
    local _, id = Guard.Static(DeviceUtility, "DeviceUtility", "GetDeviceId")
    Log.Info("device id: %s", tostring(id))
    Guard.Static(DeviceUtility, "DeviceUtility", "CopyContent2Clipboard", "房间号 8812")
    local _, copied = Guard.Static(DeviceUtility, "DeviceUtility", "GetClipboardContent")
    Log.Info("clipboard round trip: %s", tostring(copied))

    Guard.Call(Guard.Service("GetRealIpService"), "RealIpService", "StartGetRealIp")
    Guard.Call(Guard.Service("GetLBSService"), "LBSService", "GetLocation")

    local _, share = Guard.Static(ShareSDKHelper, "ShareSDKHelper", "CreateShareSDK")
    if share then
        Log.Info("sharing a link to WeChat")
        Guard.Call(share, "IShareSDK", "ShareToWeixinMessage", "蓟园棋牌", "房间 8812 等你来", "thistlecombe://join?room=8812")
    end

    local host = engine.GameObject.Find("GameHost")
    local gallery = host and host:GetComponent("GalleryCallback")
    if gallery then
        gallery.OnPickImage = function(path)
            Log.Info("OnPickImage: %s", path)
            upload(path)
        end
        Guard.Static(GallerySDK, "GallerySDK", "OpenGallery")
    else
        Log.Info("no GalleryCallback on the host's object: no picture is picked")
    end

    Voice.Start()

    if failOnPurpose then
        Guard.Static(ExceptionUtility, "ExceptionUtility", "SetGameId", 7)
        local function dealOnce()
            UpdateBeat:Remove(dealOnce)
            error("the card index 53 is out of range (a deliberate error for the exception capture)")
        end
        UpdateBeat:Add(dealOnce)
    end
end

return Native
