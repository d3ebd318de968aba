#pragma once
// The distance between two positions on the earth's surface (haversine on a sphere of the WGS-84
// equatorial radius), in single precision. Stateless; safe from any thread.

class LocationUtility {
public:
    LocationUtility() = delete;

    static constexpr float PI = 3.1415927f;
    // Twice the WGS-84 equatorial radius of 6378137 m.
    static constexpr float EARTH_DIAMETER = 12756274.0f;

    // Metres from (lat1, lng1) to (lat2, lng2), all in degrees.
    static float getDistance(float lat1, float lng1, float lat2, float lng2);
};
