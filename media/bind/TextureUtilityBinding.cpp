// TextureUtility: camera captures as JPEG bytes or the capture file, and resized textures. The two
// capture operations return a routine for the script to start (Behaviour:StartCoroutine).

#include <optional>
#include <string>
#include <vector>

#include "media/TextureUtility.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/ByteString.h"
#include "runtime/Function.h"
#include "runtime/HostRoutine.h"
#include "runtime/Value.h"

namespace {

using engine::Camera;
using engine::Rect;

std::shared_ptr<lua::HostRoutine> CaptureByCamera(Camera& camera, Rect rect, const std::optional<lua::Function>& callback) {
    TextureUtility::BytesCallback call;
    if (callback) call = [fn = *callback](const std::vector<std::uint8_t>& bytes) {
        if (fn.IsAlive()) fn.Call(lua::ByteString(bytes));
    };
    return std::make_shared<lua::HostRoutine>(TextureUtility::CaptureByCamera(camera, rect, std::move(call)),
                                              "TextureUtility.CaptureByCamera");
}

std::shared_ptr<lua::HostRoutine> CaptureByCameraToPath(Camera& camera, Rect rect,
                                                        const std::optional<lua::Function>& callback) {
    TextureUtility::PathCallback call;
    if (callback) call = [fn = *callback](const std::optional<std::string>& path) {
        if (!fn.IsAlive()) return;
        if (path) fn.Call(*path);
        else fn.Call(lua::Value());
    };
    return std::make_shared<lua::HostRoutine>(TextureUtility::CaptureByCameraToPath(camera, rect, std::move(call)),
                                              "TextureUtility.CaptureByCameraToPath");
}

void Bind(lua::Binder& b) {
    b.Class<TextureUtility>("TextureUtility")
        .StaticMethod("CaptureByCamera", CaptureByCamera, {"pCamera", "pRect", "callback"})
        .Doc("A host routine to start with StartCoroutine: at the end of the frame it captures the rectangle as "
             "JPEG and calls `callback`(bytes), empty when nothing was captured.",
             {{"pCamera", "the camera rendered"}, {"pRect", "pixels from the picture's bottom-left corner"},
              {"callback", "function(bytes), or nil"}})
        .StaticMethod("CaptureByCameraToPath", CaptureByCameraToPath, {"pCamera", "pRect", "callback"})
        .Doc("A host routine to start with StartCoroutine: at the end of the frame it writes the capture file and "
             "calls `callback`(path), nil when nothing was written.",
             {{"pCamera", "the camera rendered"}, {"pRect", "pixels from the picture's bottom-left corner"},
              {"callback", "function(path), or nil"}})
        .StaticMethod("GetTextureBuffer", &TextureUtility::GetTextureBufferForScript, {"pCamera", "pRect"})
        .Doc("The rectangle captured at once as JPEG bytes; empty when nothing was captured.",
             {{"pCamera", "the camera rendered"}, {"pRect", "pixels from the picture's bottom-left corner"}})
        .StaticMethod("GetTextureBufferForScript", &TextureUtility::GetTextureBufferForScript, {"pCamera", "pRect"})
        .Doc("The same as GetTextureBuffer.",
             {{"pCamera", "the camera rendered"}, {"pRect", "pixels from the picture's bottom-left corner"}})
        .StaticMethod("ScaleTexture", &TextureUtility::ScaleTexture, {"source", "targetWidth", "targetHeight"})
        .Doc("A new texture of the target size sampled bilinearly from the source, which is left untouched; raises "
             "an error for a size outside 1 to 8192.")
        .StaticProperty("CaptureFilePath", &TextureUtility::CaptureFilePath)
        .Doc("The capture file: the persistent data path + \"/Tmp/capture.jpg\".");
}

const lua::BindingRegistrar registrar{"TextureUtility", Bind};

}  // namespace
