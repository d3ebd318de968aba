---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.ButtonClickedEvent
engine.ButtonClickedEvent = {}

---@param call fun()
---@return number
function engine.ButtonClickedEvent:AddListener(call) end

---@param token number
---@return boolean
function engine.ButtonClickedEvent:RemoveListener(token) end

function engine.ButtonClickedEvent:RemoveAllListeners() end

function engine.ButtonClickedEvent:Invoke() end
