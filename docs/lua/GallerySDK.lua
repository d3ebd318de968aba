---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GallerySDK
GallerySDK = {}

---Opens the system picture picker; the chosen picture's path arrives later as GalleryCallback's OnPickImage.
function GallerySDK.OpenGallery() end

---Saves a picture file to the photo gallery and returns the activity's result code unchanged.
---@param imagePath string path of the picture file
---@return integer
function GallerySDK.SaveToGallery(imagePath) end
