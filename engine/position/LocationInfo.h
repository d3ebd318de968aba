#pragma once
// The last position the device's position service found: degrees, metres and the time of the fix in
// seconds since 1970-01-01 00:00:00 UTC.

namespace engine {

struct LocationInfo {
    float latitude = 0;
    float longitude = 0;
    float altitude = 0;
    float horizontalAccuracy = 0;
    float verticalAccuracy = 0;
    double timestamp = 0;
};

}  // namespace engine
