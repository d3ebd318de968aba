#include "ui/GUIShowFPS.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Application.h"
#include "engine/render/GUI.h"
#include "engine/core/Time.h"
#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<GUIShowFPS>(nullptr, engine::CopyNothing);
}  // namespace

void GUIShowFPS::Update() {
    ++_frames;
    _timer += static_cast<float>(engine::Time::unscaledDeltaTime());
    if (_timer > _updateInterval) {
        _fpsCount = static_cast<int>(static_cast<float>(_frames) / _timer);
        _timer = 0;
        _frames = 0;
        _text = " FPS : " + std::to_string(_fpsCount) + " ";
    }
}

engine::Color GUIShowFPS::TextColor() const {
    return _fpsCount <= 20 ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1};
}

void GUIShowFPS::OnGUI() {
    engine::GUIStyle style;
    style.fontSize = 20;
    style.textColor = TextColor();
    engine::GUI::DrawLabel({2, static_cast<float>(engine::Screen::height()) - 30, 800, 80}, _text, style);
}
