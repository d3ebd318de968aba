#pragma once
// Downloads one file over HTTP(S) (or file:// and jar:file://) into a local path and tells a receiver
// how it goes. The update controller runs one download routine per file of an update as its own
// routine, so a download stops when the controller goes away:
//
//   DownloadEvent order;
//   order.Key = NotificationConst::UPDATE_DOWNLOAD;
//   order.evParams = {url, path, md5};                 // the MD5 is optional
//   StartRoutine(downloads.DownloadFile(order, [](const NotificationData& ev) { ... }));
//
// Events, delivered synchronously from the routine on the main thread:
//   "UpdateProgress" (integer: body bytes received so far) once a frame while the request runs,
//       beginning in the frame in which it is sent;
//   "UpdateDownload" (text: the path) one frame's end after the file is in place;
//   "UpdateFailed" (text: the path) when the request ends in a connection error (refused, cut,
//       stalled past the request's stall limit), an HTTP error status, a body that could not be
//       written (disk full, the path is a folder), or a body whose MD5 is not the expected one; and
//       for any other failure on the way, so that whoever waits for the file always hears of it.
//       The reason goes to the engine log as a warning ("Download file failed: <url>: <reason>":
//       the HTTP status line, the cause of a cut, the two digests, the write error); the file under
//       `path` is left as it was.
// The body streams into a temporary file beside `path` and takes its place by a rename only once it is
// whole, on the disk (synced) and, with an MD5, checked, so `path` never holds part of a body; the
// rename is synced too before "UpdateDownload". The folders of `path` are made as needed. The
// component keeps no state.

#include <optional>
#include <string>

#include "app/DownloadEvent.h"
#include "app/NotificationData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"

namespace Thistlecombe {

class DownloadManager : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("Thistlecombe.DownloadManager")

    // The routine that downloads the file `ev` orders; nothing happens until the caller starts it.
    // `ac` may be empty. Throws std::invalid_argument, before any routine exists, when evParams has
    // fewer than two elements or the path is empty.
    engine::Routine DownloadFile(const DownloadEvent& ev, NotificationReceiver ac);

private:
    static engine::Routine Download(std::string url, std::string path, std::optional<std::string> md5,
                                    NotificationReceiver ac);
};

}  // namespace Thistlecombe
