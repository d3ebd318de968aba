#include "sdk/voice/VoiceService.h"

#include <curl/curl.h>

#include <memory>

#include "sdk/voice/VoiceError.h"

namespace voice {

namespace {

struct Body {
    std::string text;
    std::uint64_t limit = 0;
    bool overflow = false;
};

size_t Collect(char* data, size_t size, size_t count, void* context) {
    auto* body = static_cast<Body*>(context);
    const size_t bytes = size * count;
    if (body->text.size() + bytes > body->limit) {
        body->overflow = true;
        return 0;  // ends the transfer
    }
    body->text.append(data, bytes);
    return bytes;
}

struct CurlCloser {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeadersCloser {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

bool NameChars(const std::string& text) {
    if (text.empty() || text.size() > 128 || text[0] == '.') return false;
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// One request; the status, or -1 when there was no answer.
long Perform(const VoiceServiceSettings& service, const std::string& url, const std::string& authBuffer,
             const std::vector<std::uint8_t>* upload, Body& body) {
    std::unique_ptr<CURL, CurlCloser> curl(curl_easy_init());
    if (!curl) return -1;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);
    if (!service.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, service.caFile.c_str());
    const std::string authorization = "Authorization: PTT " + authBuffer;
    std::unique_ptr<curl_slist, HeadersCloser> headers(curl_slist_append(nullptr, authorization.c_str()));
    if (upload) {
        headers.reset(curl_slist_append(headers.release(), "Content-Type: application/octet-stream"));
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, upload->data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload->size()));
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    if (curl_easy_perform(c) != CURLE_OK) return -1;
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

}  // namespace

bool VoiceService::IsServiceFileId(const VoiceServiceSettings& service, const std::string& fileId) {
    if (service.url.empty()) return false;
    const std::string prefix = service.url + "/voice/";
    if (fileId.size() <= prefix.size() || fileId.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string rest = fileId.substr(prefix.size());
    const auto slash = rest.find('/');
    if (slash == std::string::npos || slash == 0 || slash > 10) return false;
    for (std::size_t i = 0; i < slash; ++i)
        if (rest[i] < '0' || rest[i] > '9') return false;
    return NameChars(rest.substr(slash + 1));
}

VoiceService::Result VoiceService::Upload(const VoiceServiceSettings& service, std::int32_t appId,
                                          const std::string& authBuffer, const std::vector<std::uint8_t>& file) {
    if (service.url.empty()) return {kServiceUnreachable, {}, {}};
    Body body;
    body.limit = 4096;
    const long status = Perform(service, service.url + "/voice/" + std::to_string(appId), authBuffer, &file, body);
    if (status < 0) return {kServiceUnreachable, {}, {}};
    if (status != 201) return {kServiceRefused, {}, {}};
    std::string id = body.text;
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
    // The store names the object; an answer that is not one of its objects is not a file id.
    if (!IsServiceFileId(service, id)) return {kServiceRefused, {}, {}};
    return {kOk, id, {}};
}

VoiceService::Result VoiceService::Download(const VoiceServiceSettings& service, const std::string& fileId,
                                            const std::string& authBuffer, std::uint64_t maxBytes) {
    if (service.url.empty()) return {kServiceUnreachable, {}, {}};
    if (!IsServiceFileId(service, fileId)) return {kForeignFileId, {}, {}};
    Body body;
    body.limit = maxBytes;
    const long status = Perform(service, fileId, authBuffer, nullptr, body);
    if (body.overflow) return {kServiceRefused, {}, {}};
    if (status < 0) return {kServiceUnreachable, {}, {}};
    if (status != 200) return {kServiceRefused, {}, {}};
    return {kOk, {}, std::vector<std::uint8_t>(body.text.begin(), body.text.end())};
}

}  // namespace voice
