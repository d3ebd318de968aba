#pragma once
// One event for a notification receiver: its name (one of NotificationConst) and its parameter (a
// text or a number). The downloader delivers them to the receiver its caller gives it.

#include <functional>
#include <string>
#include <utility>

#include "runtime/Value.h"

namespace Thistlecombe {

class NotificationData {
public:
    NotificationData(std::string name, lua::Value param) : evName(std::move(name)), evParam(std::move(param)) {}

    std::string evName;
    lua::Value evParam;
};

// Takes the events of one download; an empty receiver takes none.
using NotificationReceiver = std::function<void(const NotificationData&)>;

}  // namespace Thistlecombe
