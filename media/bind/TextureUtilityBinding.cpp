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
        .StaticMethod("CaptureByCameraToPath", CaptureByCameraToPath, {"pCamera", "pRect", "callback"})
        .StaticMethod("GetTextureBuffer", &TextureUtility::GetTextureBufferForScript, {"pCamera", "pRect"})
        .StaticMethod("GetTextureBufferForScript", &TextureUtility::GetTextureBufferForScript, {"pCamera", "pRect"})
        .StaticMethod("ScaleTexture", &TextureUtility::ScaleTexture, {"source", "targetWidth", "targetHeight"})
        .StaticProperty("CaptureFilePath", &TextureUtility::CaptureFilePath);
}

const lua::BindingRegistrar registrar{"TextureUtility", Bind};

}  // namespace
