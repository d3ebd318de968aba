#include "platform/LocationUtility.h"

#include <cmath>

float LocationUtility::getDistance(float lat1, float lng1, float lat2, float lng2) {
    const float r1 = lat1 * PI / 180.0f;
    const float r2 = lat2 * PI / 180.0f;
    const float a = std::sin((r1 - r2) * 0.5f);
    const float b = std::sin((lng1 - lng2) * PI / 180.0f * 0.5f);
    return std::asin(std::sqrt(a * a + std::cos(r1) * std::cos(r2) * b * b)) * EARTH_DIAMETER;
}
