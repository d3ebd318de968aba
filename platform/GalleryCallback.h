#pragma once
// The component that receives the gallery picker's answer: the engine message OnGetImage(imagePath),
// sent to the scene object that carries it, raises OnPickImage with the path when a handler is
// attached; otherwise the answer is dropped. Does nothing at start. Main thread.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeName.h"

class GalleryCallback : public engine::Behaviour {
public:
    using PickImageHandler = std::function<void(const std::string&)>;

    ENGINE_TYPE_NAME("GalleryCallback")

    GalleryCallback();

    const PickImageHandler& OnPickImage() const { return _onPickImage; }
    void SetOnPickImage(PickImageHandler handler) { _onPickImage = std::move(handler); }

    void OnGetImage(const std::string& imagePath);

private:
    PickImageHandler _onPickImage;
};
