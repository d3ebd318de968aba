#pragma once
// One run of the host: loads the start scene (the host's object and the two canvases) and runs the
// frame loop, headless on a scripted clock or interactively on the real one, until the run's frames or
// seconds are over, the scripts quit or a stop signal (StopSignals) arrives. The application must be
// configured and the packages installed before (see main).

#include "app/main/HostOptions.h"

class HostRun {
public:
    // The exit status: 0, 1 when the hall's start-up failed, 2 when the scene has no host object, 3
    // when the run ended before the start-up had finished (said on stderr), 128 + the signal that
    // stopped the run. Throws for a scene that cannot be loaded.
    static int Run(const HostOptions& options);
};
