---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GalleryCallback : engine.Behaviour
---@field OnPickImage function
GalleryCallback = {}

---@param imagePath string
function GalleryCallback:OnGetImage(imagePath) end
