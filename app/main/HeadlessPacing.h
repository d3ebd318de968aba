#pragma once
// How long a headless run waits between two frames of its scripted clock. The frames themselves take
// no real time on that clock, but the work that other threads do at their own pace (web transfers,
// sockets) has to keep up with them as it would on a device, so a running game gets a millisecond of
// real time before each frame. While the hall is still starting and no web request is running, the
// next frame only goes on with the start-up's own work on the main thread, and follows at once.

#include "app/Game.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

class HeadlessPacing {
public:
    // The host object may be gone (destroyed by the scripts) or absent; then frames are paced as a
    // running game's.
    HeadlessPacing(engine::Engine& engine, engine::Handle<Game> game) : _engine(engine), _game(game) {}

    // Waits before the next frame, as the state after the last one asks.
    void BetweenFrames() const;
    // True when the next frame should follow at once.
    bool NextFrameAtOnce() const;

private:
    engine::Engine& _engine;
    engine::Handle<Game> _game;
};
