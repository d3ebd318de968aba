---@meta
-- Generated from the runtime's bindings; do not edit.

---@class EventTriggerListener : engine.EventTrigger
---@field onClick function?
---@field onDown function?
---@field onEnter function?
---@field onExit function?
---@field onUp function?
---@field onSelect function?
---@field onUpdateSelect function?
---@field onBeginDrag function?
---@field onDrag function?
---@field onEndDrag function?
EventTriggerListener = {}

---@param go engine.GameObject
---@return EventTriggerListener
function EventTriggerListener.Get(go) end
