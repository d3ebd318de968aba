-- The demo hall's main script: what a game team's "Logic/Game" does on start-up, kept small.
local Log = require("Common.Log")
local Guard = require("Common.Guard")
local HallScreen = require("Logic.HallScreen")
local GameUpdate = require("Logic.GameUpdate")
local Native = require("Logic.Native")
local cjson = require("cjson")

Game = {}

local Util = Thistlecombe.Util
local frames = 0

-- The login server, "host:port"; scripts/run-demo.sh starts a dev login server and sets it, and the
-- player's picture on the dev resource server.
local loginServer = os.getenv("THISTLE_DEMO_LOGIN_SERVER")
local avatarUrl = os.getenv("THISTLE_DEMO_AVATAR_URL")
local MAIN, LOGIN, LOGGED_IN, REFUSED = 255, 1, 2, 3
local session

local function sendLogin(code)
    Log.Info("logging in with the authorisation code %s", code)
    session:SendBufferToLoginServer(LOGIN, code)
end

-- What the host tells the module "UserManager": the connection's events and the platform's answers.
UserManager = {
    OnLoginSSConnected = function(seq)
        Log.Info("connected to the login server (attempt %d)", seq)
        if session:IsInstalledWeixin() then
            Log.Info("asking WeChat for an authorisation")
            session:LoginWithWeixin()
        else
            sendLogin("desktop-demo")
        end
    end,
    OnLoginSSClosed = function(seq) Log.Info("the login connection closed (attempt %d)", seq) end,
    OnLoginSSError = function(seq) Log.Info("the login connection failed (attempt %d)", seq) end,
    OnLoginSSTimeOut = function(seq) Log.Info("the login server did not answer in time (attempt %d)", seq) end,
    SendMessageFailed = function() Log.Info("a message could not be sent; it is kept for a resend") end,
    OnWxPlatformLoginSuccess = function(code) sendLogin(code) end,
    OnWxPlatformLoginFail = function(msg) Log.Info("%s", msg) end,
    OnOpenUrlJoinRoom = function(room) Log.Info("opened from a link: join room %d", room) end,
    OnRegisterPushSuccess = function(token) Log.Info("push registration: %s", token) end,
    OnRegisterPushFail = function(msg) Log.Info("push registration failed: %s", msg) end,
    OnLbsSuccess = Native.OnLbsSuccess,
    OnGetRealIpSuccess = Native.OnGetRealIpSuccess,
    OnWXShareSuccess = Native.OnWXShareSuccess,
}

-- Every message of the login server.
SocketService = {
    DispatchMessage = function(main, sub, body)
        if main == MAIN and sub == LOGGED_IN then
            local user = cjson.decode(body)
            SafetyHelper.SetPacketKey(user.packetKey)
            Log.Info("logged in as %s (user %d); the packet key changed", user.nickname, user.userId)
            HallScreen.ShowPlayer({ nickname = user.nickname, coins = user.coins, avatar = avatarUrl })
            session:SendBufferToLoginServer(10, "hello from the hall")
            session:SendBufferToLoginServer(11, "你好")
        elseif main == MAIN and sub == REFUSED then
            Log.Info("the login was refused: %s", body)
        else
            Log.Info("message %d/%d from the login server: %s", main, sub, body)
        end
    end,
}

local function connectToLogin()
    if not loginServer then return end
    local host, port = loginServer:match("^(.+):(%d+)$")
    session = Thistlecombe.LuaHelper.GetUserManager()
    if not (host and session) then
        Log.Info("cannot use the login server %s", loginServer)
        return
    end
    Log.Info("connecting to the login server at %s", loginServer)
    session:ConnectLoginServer(host, tonumber(port))
end

-- The packaged text resources "channel" and "version" (nil when the package has none).
local function packagedText(name)
    local load = Guard.Method(FileUtility, "FileUtility", "LoadTextFromResources")
    local ok, text = pcall(load or function() end, name)
    return ok and text or nil
end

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
    Log.Info("package: channel %s, version %s", tostring(packagedText("channel")), tostring(packagedText("version")))
    UpdateBeat:Add(onUpdate)
    connectToLogin()
    HallScreen.Show(canvas and canvas.gameObject)
    GameUpdate.Start("poker")
    -- The phone's own services answer only where there is a phone.
    if Util.GetPlatform() == "ANDROID" then Native.Start() end
    coroutine.start(function()
        coroutine.wait(1.0)
        Log.Info("one second of game time later: %d frames seen by the update event", frames)
        coroutine.step(2)
        Log.Info("Uid('player_42_7') = %s, Int(2.5) = %d, Float(1.005) = %.2f",
            Util.Uid("player_42_7"), Util.Int(2.5), Util.Float(1.005))
    end)
end

Game.OnLogException = Native.OnLogException
Game.OnUnhandledException = Native.OnUnhandledException

function Game.OnEscapeClick()
    Log.Info("escape pressed")
end

function Game.OnApplicationPause(paused)
    Log.Info("application %s", paused and "paused" or "resumed")
end

function Game.OnDestroy()
    UpdateBeat:Remove(onUpdate)
    if session and session:IsServerConnected() then session:Logout() end
    Log.Info("OnDestroy: the hall closes after %d frames", frames)
end
