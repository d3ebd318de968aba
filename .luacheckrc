-- Scripts run in the host's LuaJIT state. The host's bindings add the class tables below, its base
-- scripts the per-frame events and the coroutine helpers; the module tables the host calls into
-- (Util.CallMethod) are globals that the scripts define themselves.
std = "luajit"
max_line_length = 120

local coroutineHelpers = { fields = { "start", "wait", "step", "www", "stop" } }

read_globals = {
    "Thistlecombe", "engine", "StringUtility", "TimeUtility", "NumberUtility", "OneLog", "ILog",
    "DateTime", "TimeSpan", "TimeoutAsyncOperation", "UpdateBeat", "LateUpdateBeat", "event", "PbHelper", "SafetyHelper",
    "FileUtility", "BatteryUtility", "DeviceUtility", "GallerySDK", "ShareSDKHelper", "IMSDKHelper", "ExceptionUtility",
    "StatisticalSDK", "LocationUtility", "AndroidShareSDK", "iOSShareSDK", "PCShareSDK", "UrlSpritePoolManager",
    "TextureUtility",
    coroutine = coroutineHelpers,
}
globals = { "Game", "DownloadManager", "UserManager", "SocketService" }

-- The base scripts are where the events and the coroutine helpers come from.
files["runtime/scripts"] = {
    globals = { "event", "UpdateBeat", "LateUpdateBeat", coroutine = coroutineHelpers },
}
-- Script-level tests run inside a host with the runner's helper and a probe table of their own.
files["tests/lua"] = { read_globals = { "expect_eq" }, globals = { "Probe" } }
-- Annotation files for the language server, written from the bindings: they declare, never run.
files["docs/lua"] = { ignore = { "1", "212", "631" } }
