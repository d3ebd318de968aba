#pragma once
// The factory of the voice-message service: GMEIMSDK on Android and iPhone, SimulationIMSDK on every
// other platform. Each call makes a new object; the scripts keep the one they use.

#include <memory>

#include "platform/IIMSDK.h"

class IMSDKHelper {
public:
    IMSDKHelper() = delete;

    static std::shared_ptr<IIMSDK> CreateIMSDK();
};
