#pragma once
// What the platform's position hardware does, as the position service asks it when it starts: whether
// the user lets the app use the position, how long the service takes to initialise, whether it then
// runs or fails, and where the device is. Phones supply one (a simulated phone reads its settings);
// desktop platforms have none, and their position service is not enabled.

namespace engine {

struct PositionDevice {
    enum class Outcome { Running, Failed };

    bool enabledByUser = false;
    // Real seconds from Start until the service leaves the initialising state.
    double secondsToInitialise = 1;
    Outcome outcome = Outcome::Running;
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;
    float horizontalAccuracy = 10;
};

}  // namespace engine
