---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GalleryCallback : engine.Behaviour
---@field OnPickImage function function(imagePath) called when the picker has chosen a picture, or nil.
GalleryCallback = {}

---The picker's answer: raises OnPickImage with the path when a handler is set, else drops it.
---@param imagePath string path of the chosen picture
function GalleryCallback:OnGetImage(imagePath) end
