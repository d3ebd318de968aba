#pragma once
// Where the device's position service stands (LocationService::status).

namespace engine {

enum class LocationServiceStatus { Stopped = 0, Initializing = 1, Running = 2, Failed = 3 };

}  // namespace engine
