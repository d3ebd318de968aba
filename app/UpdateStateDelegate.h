#pragma once
// The update controller's report to whoever shows the start-up (the splash view): a status (one of
// NotificationConst), a line for the player, and progress where the status has one (else 0 and 0).

#include <cstdint>
#include <functional>
#include <string>

namespace Thistlecombe {

using UpdateStateDelegate =
    std::function<void(const std::string& status, const std::string& desc, std::int64_t curSize, std::int64_t totalSize)>;

}  // namespace Thistlecombe
