---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.WebRequest : engine.AsyncOperation
---@field url string
---@field method string
---@field result engine.WebRequest.Result
---@field isError boolean
---@field error string
---@field responseCode number
---@field downloadedBytes number
---@field text string
---@field bytes string
engine.WebRequest = {}

---@param url string
---@return engine.WebRequest
function engine.WebRequest.Get(url) end

---@param url string
---@param body string
---@param contentType string
---@return engine.WebRequest
---@overload fun(url: string, body: string): engine.WebRequest
function engine.WebRequest.Post(url, body, contentType) end

---@param name string
---@param value string
function engine.WebRequest:SetRequestHeader(name, value) end

function engine.WebRequest:Send() end

function engine.WebRequest:Dispose() end

---@return engine.Texture2D
function engine.WebRequest:GetTexture() end
