#include "engine/web/detail/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>

namespace engine::detail {

void EnsureCurlGlobal() {
    static std::once_flag once;
    static CURLcode result = CURLE_OK;
    // Never cleaned up: transfer threads of engines may run until the process ends.
    std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (result != CURLE_OK) throw std::runtime_error(std::string("libcurl cannot start: ") + curl_easy_strerror(result));
}

}  // namespace engine::detail
