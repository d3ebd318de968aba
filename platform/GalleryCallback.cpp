#include "platform/GalleryCallback.h"

#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<GalleryCallback>();
}  // namespace

GalleryCallback::GalleryCallback() {
    RegisterMessage("OnGetImage", [this](const std::string& path) { OnGetImage(path); });
}

void GalleryCallback::OnGetImage(const std::string& imagePath) {
    // A copy: the handler may replace itself.
    if (const PickImageHandler handler = _onPickImage) handler(imagePath);
}
