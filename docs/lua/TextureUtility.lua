---@meta
-- Generated from the runtime's bindings; do not edit.

---@class TextureUtility
---@field CaptureFilePath string
TextureUtility = {}

---@param pCamera engine.Camera
---@param pRect engine.Rect
---@param callback function?
---@return engine.HostRoutine
function TextureUtility.CaptureByCamera(pCamera, pRect, callback) end

---@param pCamera engine.Camera
---@param pRect engine.Rect
---@param callback function?
---@return engine.HostRoutine
function TextureUtility.CaptureByCameraToPath(pCamera, pRect, callback) end

---@param pCamera engine.Camera
---@param pRect engine.Rect
---@return string
function TextureUtility.GetTextureBuffer(pCamera, pRect) end

---@param pCamera engine.Camera
---@param pRect engine.Rect
---@return string
function TextureUtility.GetTextureBufferForScript(pCamera, pRect) end

---@param source engine.Texture2D
---@param targetWidth integer
---@param targetHeight integer
---@return engine.Texture2D
function TextureUtility.ScaleTexture(source, targetWidth, targetHeight) end
