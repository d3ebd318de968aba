#include "engine/window/InteractiveRunner.h"

#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/window/ScreenWindow.h"

namespace engine {

void InteractiveRunner::Run(double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    std::string noWindow;
    const std::unique_ptr<ScreenWindow> window = ScreenWindow::Open(_engine, noWindow);
    if (window) Debug::Log("showing the screen in a window");
    else Debug::Log("no window (" + noWindow + "): drawing headless");
    const auto start = Clock::now();
    auto next = start;
    while (!_engine.QuitRequested()) {
        const double now = std::chrono::duration<double>(Clock::now() - start).count();
        if (maxSeconds > 0 && now >= maxSeconds) break;
        if (window && !window->PumpEvents()) {
            _engine.Quit();
            break;
        }
        _engine.Frame(now);
        if (window) window->Present();
        const int fps = Application::targetFrameRate();
        const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60)));
        next += frame;
        if (next < Clock::now()) next = Clock::now();
        std::this_thread::sleep_until(next);
    }
}

}  // namespace engine
