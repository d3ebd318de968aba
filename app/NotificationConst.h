#pragma once
// The names of the update events: the downloader's notifications, and the statuses the update
// controller reports to the splash view.

namespace Thistlecombe {

class NotificationConst {
public:
    NotificationConst() = delete;

    static constexpr const char* UPDATE_MESSAGE = "UpdateMessage";
    static constexpr const char* UPDATE_EXTRACT = "UpdateExtract";
    static constexpr const char* UPDATE_DOWNLOAD = "UpdateDownload";
    static constexpr const char* UPDATE_PROGRESS = "UpdateProgress";
    static constexpr const char* UPDATE_FINISHED = "UpdateFinished";
    static constexpr const char* UPDATE_FAILED = "UpdateFailed";
};

}  // namespace Thistlecombe
