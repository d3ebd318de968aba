#pragma once
// The voice store the client talks to, over HTTP or HTTPS:
//
//   POST <url>/voice/<app id>            the voice file as the body; 201 with the new object's URL,
//                                        which is the file id
//   GET  <url>/voice/<app id>/<name>     the voice file
//
// each with "Authorization: PTT <auth buffer>". A file id is accepted for download only when it is an
// object of the configured store (<url>/voice/<digits>/<name of A-Z a-z 0-9 . _ ->), so a file id
// handed around by players cannot send the client anywhere else. No redirects are followed. The
// calls block; the client makes them on its worker thread.

#include <cstdint>
#include <string>
#include <vector>

namespace voice {

struct VoiceServiceSettings {
    // "http://127.0.0.1:8080" (no trailing "/"); empty: none configured.
    std::string url;
    // Certificate authorities HTTPS is checked against (empty: the system's).
    std::string caFile;
};

class VoiceService {
public:
    VoiceService() = delete;

    struct Result {
        int code = 0;       // a VoiceError
        std::string text;   // the file id of an upload
        std::vector<std::uint8_t> bytes;  // the body of a download
    };

    static Result Upload(const VoiceServiceSettings& service, std::int32_t appId, const std::string& authBuffer,
                         const std::vector<std::uint8_t>& file);
    static Result Download(const VoiceServiceSettings& service, const std::string& fileId,
                           const std::string& authBuffer, std::uint64_t maxBytes);
    // True when `fileId` is an object of `service` (see above).
    static bool IsServiceFileId(const VoiceServiceSettings& service, const std::string& fileId);
};

}  // namespace voice
