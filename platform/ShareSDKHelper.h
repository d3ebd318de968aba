#pragma once
// The factory of the share bridge: the implementation of the platform the host runs on (Android: the
// plug-in, iOS: nothing, every other platform: log-only), so that a share on a desktop does not raise
// a missing-Java error into the script.

#include <memory>

#include "platform/IShareSDK.h"

class ShareSDKHelper {
public:
    ShareSDKHelper() = delete;

    static std::shared_ptr<IShareSDK> CreateShareSDK();
};
