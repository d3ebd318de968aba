---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Application
---@field platform engine.RuntimePlatform The platform the host runs on, or simulates (engine.RuntimePlatform).
---@field isEditor boolean Whether the platform is an authoring editor.
---@field isMobilePlatform boolean Whether the platform is Android or iOS.
---@field dataPath string The application's data folder, without a trailing "/"; on Android the package file.
---@field persistentDataPath string The per-application writable folder that survives updates, without a trailing "/".
---@field streamingAssetsPath string The folder of files packaged as they are, without a trailing "/"; on Android a jar:file://...!/assets URL.
---@field temporaryCachePath string The writable cache folder, without a trailing "/".
---@field version string The application's version text.
---@field identifier string The application's package identifier.
---@field internetReachability engine.NetworkReachability How the device reaches the network (engine.NetworkReachability).
---@field targetFrameRate integer Frames a second the engine aims at; -1 for the platform default.
engine.Application = {}

---Ends the run after the current frame.
function engine.Application.Quit() end
