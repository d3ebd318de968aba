#include "engine/render/ScreenCapture.h"

#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/image/PngWriter.h"

namespace engine {

void ScreenCapture::CapturePng(const std::string& path) {
    PngWriter::Write(path, FrameRenderer::Of(Engine::Current()).DrawScreen());
}

}  // namespace engine
