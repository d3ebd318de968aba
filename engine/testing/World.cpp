#include "engine/testing/World.h"

#include <chrono>
#include <thread>

#include "engine/core/WallClock.h"

namespace engine::testing {

World::World(RuntimePlatform platform)
    : _previousSettings(Application::settings()),
      _previousFrameRate(Application::targetFrameRate()),
      _previousSleep(Screen::sleepTimeout()),
      _previousWidth(Screen::width()),
      _previousHeight(Screen::height()) {
    ApplicationSettings settings;
    settings.platform = platform;
    settings.root = _root.str();
    Application::Configure(settings);
    Application::SetTargetFrameRate(-1);
    Screen::SetSleepTimeout(SystemSetting);
    Application::EnsureFolders();
    WallClock::SetSeconds(1700000000.0);  // 2023-11-14 22:13:20 UTC
    _engine = std::make_unique<Engine>();
    _runner = std::make_unique<HeadlessRunner>(*_engine);
}

World::~World() {
    Shutdown();
    Application::Configure(_previousSettings);
    Application::SetTargetFrameRate(_previousFrameRate);
    Screen::SetSleepTimeout(_previousSleep);
    Screen::SetResolution(_previousWidth, _previousHeight);
    WallClock::UseSystem();
    WallClock::ResetZoneAndCulture();
}

GameObject& World::Host() {
    if (!_host) _host = Handle<GameObject>(&_engine->CreateGameObject("Host"));
    return *_host;
}

bool World::RunUntilWithin(const std::function<bool()>& condition, double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!_engine->QuitRequested()) {
        _runner->RunFrame();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void World::Shutdown() {
    _runner.reset();
    _engine.reset();
}

}  // namespace engine::testing
