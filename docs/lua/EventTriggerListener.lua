---@meta
-- Generated from the runtime's bindings; do not edit.

---@class EventTriggerListener : engine.EventTrigger
---@field onClick function? function(go) called on a click (not while a scripted drag is under way), or nil.
---@field onDown function? function(go) called when a pointer presses the object, or nil.
---@field onEnter function? function(go) called when a pointer enters the object, or nil.
---@field onExit function? function(go) called when a pointer leaves the object, or nil.
---@field onUp function? function(go) called when a pointer pressing the object is released, or nil.
---@field onSelect function? function(go) called when the object becomes the selected one, or nil.
---@field onUpdateSelect function? function(go) called every frame while the object is selected, or nil.
---@field onBeginDrag function? function(eventData) called with a copy of the pointer data when a drag begins, or nil.
---@field onDrag function? function(eventData) called with a copy of the pointer data as a drag moves, or nil.
---@field onEndDrag function? function(eventData) called with a copy of the pointer data when a drag ends, or nil.
EventTriggerListener = {}

---The listener on the object, added first when there is none; raises an error for nil.
---@param go engine.GameObject
---@return EventTriggerListener
function EventTriggerListener.Get(go) end
