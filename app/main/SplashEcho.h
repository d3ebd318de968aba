#pragma once
// Logs the splash view's status line, percentage and bar whenever one of them changes, so that a
// headless run shows the start-up as a player would see it. The run loop calls Show once a frame.

#include <string>

#include "app/StartSplashView.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

class SplashEcho {
public:
    void Show(engine::Engine& engine);
    // The line shown last; empty before the first.
    const std::string& Last() const { return _last; }

private:
    engine::Handle<StartSplashView> _view;
    bool _lookedUp = false;
    std::string _last;
};
