---@meta
-- Generated from the runtime's bindings; do not edit.

---@class TextureUtility
---@field CaptureFilePath string The capture file: the persistent data path + "/Tmp/capture.jpg".
TextureUtility = {}

---A host routine to start with StartCoroutine: at the end of the frame it captures the rectangle as JPEG and calls `callback`(bytes), empty when nothing was captured.
---@param pCamera engine.Camera the camera rendered
---@param pRect engine.Rect pixels from the picture's bottom-left corner
---@param callback function? function(bytes), or nil
---@return engine.HostRoutine
function TextureUtility.CaptureByCamera(pCamera, pRect, callback) end

---A host routine to start with StartCoroutine: at the end of the frame it writes the capture file and calls `callback`(path), nil when nothing was written.
---@param pCamera engine.Camera the camera rendered
---@param pRect engine.Rect pixels from the picture's bottom-left corner
---@param callback function? function(path), or nil
---@return engine.HostRoutine
function TextureUtility.CaptureByCameraToPath(pCamera, pRect, callback) end

---The rectangle captured at once as JPEG bytes; empty when nothing was captured.
---@param pCamera engine.Camera the camera rendered
---@param pRect engine.Rect pixels from the picture's bottom-left corner
---@return string
function TextureUtility.GetTextureBuffer(pCamera, pRect) end

---The same as GetTextureBuffer.
---@param pCamera engine.Camera the camera rendered
---@param pRect engine.Rect pixels from the picture's bottom-left corner
---@return string
function TextureUtility.GetTextureBufferForScript(pCamera, pRect) end

---A new texture of the target size sampled bilinearly from the source, which is left untouched; raises an error for a size outside 1 to 8192.
---@param source engine.Texture2D
---@param targetWidth integer
---@param targetHeight integer
---@return engine.Texture2D
function TextureUtility.ScaleTexture(source, targetWidth, targetHeight) end
