---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GallerySDK
GallerySDK = {}

function GallerySDK.OpenGallery() end

---@param imagePath string
---@return integer
function GallerySDK.SaveToGallery(imagePath) end
