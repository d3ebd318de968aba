#include "engine/InteractiveRunner.h"

#include <chrono>
#include <thread>

#include "engine/Application.h"

namespace engine {

void InteractiveRunner::Run(double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto next = start;
    while (!_engine.QuitRequested()) {
        const double now = std::chrono::duration<double>(Clock::now() - start).count();
        if (maxSeconds > 0 && now >= maxSeconds) break;
        _engine.Frame(now);
        const int fps = Application::targetFrameRate();
        const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60)));
        next += frame;
        if (next < Clock::now()) next = Clock::now();
        std::this_thread::sleep_until(next);
    }
}

}  // namespace engine
