#include "engine/render/FrameRecorder.h"

#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/image/PngWriter.h"

namespace engine {

FrameRecorder::FrameRecorder(Engine& engine, std::filesystem::path folder, int every)
    : _engine(engine), _folder(std::move(folder)), _every(every) {
    if (every < 1) throw std::invalid_argument("frames are written every " + std::to_string(every) + " frames (at least 1)");
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    if (ec || !std::filesystem::is_directory(_folder))
        throw std::runtime_error("cannot make the frame folder '" + _folder.string() + "'" +
                                 (ec ? ": " + ec.message() : std::string()));
    FrameRenderer::Of(_engine).SetScreenWanted(true);
    _hook = _engine.AddFrameHook(FramePhase::Render, [this] { OnFrame(); });
}

FrameRecorder::~FrameRecorder() {
    _hook.Remove();
    FrameRenderer::Of(_engine).SetScreenWanted(false);
}

void FrameRecorder::OnFrame() {
    if (_seen++ % _every != 0) return;
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(_engine.time().frameCount));
    try {
        PngWriter::Write(_folder / name, FrameRenderer::Of(_engine).screen());
    } catch (const std::exception& e) {
        Debug::LogError(std::string("frame not written: ") + e.what());
    }
}

}  // namespace engine
