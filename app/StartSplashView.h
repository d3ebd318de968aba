#pragma once
// The screen of the start-up: the application's version, one status line, a progress bar with its
// percentage, and a full-screen button that retries after a failure. A component of the start scene;
// it hears from the update controller only through the controller's updateState and asks it for a
// retry through CheckExtractResource. Scene files name it "StartSplashView", with the five UI
// references as fields:
//
//   {"type": "StartSplashView", "fields": {
//       "_progressSlider": {"ref": "Canvas_UI/StartSplash/ProgressSlider"},
//       "_percentText": {"ref": "Canvas_UI/StartSplash/PercentText"},
//       "_versionText": {"ref": "Canvas_UI/StartSplash/VersionText"},
//       "_tipText": {"ref": "Canvas_UI/StartSplash/TipText"},
//       "_blockBtn": {"ref": "Canvas_UI/StartSplash/BlockBtn"}}}
//
// A missing reference is skipped where it is used.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/core/TypeName.h"

namespace engine {
class FieldReader;
}

class StartSplashView : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("StartSplashView")

    // The receiver installed as the update controller's updateState.
    void OnUpdateState(const std::string& state, const std::string& desc, std::int64_t curSize, std::int64_t totalSize);
    // Bound to the block button: after a failure, shows the retry line and, 2 seconds of game time
    // later, runs the hall's start-up again. At any other time it does nothing.
    void OnBlockBtnClick();

    engine::Handle<engine::Slider> _progressSlider;
    engine::Handle<engine::Text> _percentText;
    engine::Handle<engine::Text> _versionText;
    engine::Handle<engine::Text> _tipText;
    engine::Handle<engine::Button> _blockBtn;
    bool bUpdateFailed = false;

    static void ReadFields(StartSplashView& view, engine::FieldReader& fields);

protected:
    void Start() override;

private:
    engine::Routine Retry();
    void SetText(const engine::Handle<engine::Text>& text, const std::string& value);
};
