#pragma once
// The settings of one web request: which certificates it trusts, when a silent transfer is given up,
// how large a body it keeps in memory. A request takes the process defaults (WebRequest::
// SetDefaultSettings) when it is made and may be given its own before it is sent.

#include <cstdint>
#include <string>

namespace engine {

struct WebRequestSettings {
    // A PEM file of the certificate authorities https servers are checked against; empty: the system's.
    std::string caFile;
    // A transfer that receives no byte for this many seconds ends as a connection error; 0: never.
    double stallSeconds = 60;
    // A transfer still running this many seconds after it started ends as a connection error, however
    // steadily its bytes come; 0: no limit.
    double totalSeconds = 0;
    // A body kept in memory may not grow past this; a larger one ends as a data-processing error.
    // Bodies streamed into a file have no such limit.
    std::uint64_t maxMemoryBody = std::uint64_t{256} << 20;
    // Redirects followed (http and https only) before the request fails.
    int maxRedirects = 10;
};

}  // namespace engine
