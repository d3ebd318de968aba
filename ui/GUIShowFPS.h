#pragma once
// A frames-per-second overlay: counts frames and real time (unaffected by the time scale), and every
// updateInterval seconds shows " FPS : N " near the bottom-left corner of the screen, in the
// immediate-mode GUI at size 20: red at 20 frames a second or fewer, green above.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/IOnGUIHandler.h"
#include "engine/core/TypeName.h"

class GUIShowFPS : public engine::Behaviour, public engine::IOnGUIHandler {
public:
    ENGINE_TYPE_NAME("GUIShowFPS")

    // The measure as last taken, and the text shown.
    int fpsCount() const { return _fpsCount; }
    const std::string& text() const { return _text; }
    // The colour the text is drawn in for the current measure.
    engine::Color TextColor() const;

    void OnGUI() override;

protected:
    void Update() override;

private:
    float _updateInterval = 0.1f;
    int _frames = 0;
    float _timer = 0;
    int _fpsCount = 0;
    std::string _text;
};
