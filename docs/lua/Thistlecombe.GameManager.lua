---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.GameManager : engine.Behaviour
---@field Initialize boolean
---@field updateState function
---@field downloadedFiles string[]
---@field downloadFailedFiles string[]
---@field curFileCount integer
---@field downloadingSize number
---@field receivedSize number
---@field filesSize integer
---@field isDownloadSuccess boolean
---@field isCheckUpdateSuccess boolean
---@field updateFiles Thistlecombe.UpdateFile[]
Thistlecombe.GameManager = {}

function Thistlecombe.GameManager:CheckExtractResource() end

---@param gameName string
function Thistlecombe.GameManager:ExtractResource(gameName) end

---@param gameName string
function Thistlecombe.GameManager:CheckResource(gameName) end

---@param gameName string
function Thistlecombe.GameManager:UpdateResource(gameName) end

---@param gameName string
function Thistlecombe.GameManager:ResourceInited(gameName) end
