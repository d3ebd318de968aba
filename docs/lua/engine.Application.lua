---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Application
---@field platform engine.RuntimePlatform
---@field isEditor boolean
---@field isMobilePlatform boolean
---@field dataPath string
---@field persistentDataPath string
---@field streamingAssetsPath string
---@field temporaryCachePath string
---@field version string
---@field identifier string
---@field internetReachability engine.NetworkReachability
---@field targetFrameRate integer
engine.Application = {}

function engine.Application.Quit() end
