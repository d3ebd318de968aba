#include "engine/core/HeadlessRunner.h"

#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/WallClock.h"

namespace engine {

double HeadlessRunner::Step() const {
    if (_step > 0) return _step;
    const int fps = Application::targetFrameRate();
    return 1.0 / (fps > 0 ? fps : 60);
}

void HeadlessRunner::AdvanceRealTime(double seconds) {
    _real += seconds;
    WallClock::Advance(std::chrono::nanoseconds(static_cast<std::int64_t>(seconds * 1e9)));
}

void HeadlessRunner::RunFrame() {
    if (!_first) AdvanceRealTime(Step());
    _first = false;
    _engine.Frame(_real);
}

void HeadlessRunner::RunFrames(int count) {
    for (int i = 0; i < count && !_engine.QuitRequested(); ++i) RunFrame();
}

void HeadlessRunner::RunFor(double seconds) {
    const double end = _engine.time().time + seconds;
    while (_engine.time().time < end - 1e-9 && !_engine.QuitRequested()) {
        const double before = _engine.time().time;
        RunFrame();
        if (_engine.time().time == before && _engine.time().timeScale == 0) break;  // time stands still
    }
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames && !_engine.QuitRequested(); ++i) {
        RunFrame();
        if (condition()) return true;
    }
    return false;
}

}  // namespace engine
