// engine.ScreenCapture: the screen as a PNG file.

#include "engine/render/ScreenCapture.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<ScreenCapture>("engine.ScreenCapture").StaticMethod("CapturePng", &ScreenCapture::CapturePng, {"path"})
        .Doc("Draws the screen as the scene is now and writes it as a PNG file; raises an error naming the file "
             "when it cannot be written.");
}

const lua::BindingRegistrar registrar{"engine.ScreenCapture", Bind};

}  // namespace
