#include "engine/ScreenCapture.h"

#include "engine/Engine.h"
#include "engine/FrameRenderer.h"
#include "engine/PngWriter.h"

namespace engine {

void ScreenCapture::CapturePng(const std::string& path) {
    PngWriter::Write(path, Engine::Current().renderer().DrawScreen());
}

}  // namespace engine
