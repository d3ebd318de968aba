#include "engine/web/WebRequest.h"

#include <curl/curl.h>

#include <mutex>
#include <string_view>
#include <stdexcept>
#include <system_error>

#include "engine/core/AsciiCase.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/web/UriFormatError.h"
#include "engine/web/detail/CurlGlobal.h"
#include "engine/web/detail/Transfer.h"
#include "engine/web/detail/TransferOutcome.h"
#include "engine/web/detail/WebRequestService.h"

namespace engine {

namespace {

std::mutex defaultsMutex;
WebRequestSettings defaults;

// A parsed URL handle that frees itself.
struct CurlUrl {
    CURLU* handle = curl_url();
    CurlUrl() {
        if (!handle) throw std::runtime_error("libcurl cannot parse URLs");
    }
    ~CurlUrl() { curl_url_cleanup(handle); }
    CurlUrl(const CurlUrl&) = delete;
    CurlUrl& operator=(const CurlUrl&) = delete;

    // The part, percent-decoded when asked.
    std::string Part(CURLUPart part, unsigned flags = 0) const {
        char* text = nullptr;
        if (curl_url_get(handle, part, &text, flags) != CURLUE_OK || !text) return {};
        std::string value(text);
        curl_free(text);
        return value;
    }
};

[[noreturn]] void Refuse(const std::string& url, const std::string& why) {
    throw UriFormatError("'" + url + "' is not an absolute URI: " + why);
}

// Parses `text` as an absolute URI of any scheme libcurl's parser accepts, or throws.
void ParseAbsolute(CurlUrl& parsed, const std::string& url, const std::string& text) {
    if (text.find('\0') != std::string::npos) Refuse(url, "it contains a NUL byte");
    const CURLUcode code = curl_url_set(parsed.handle, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (code != CURLUE_OK) Refuse(url, curl_url_strerror(code));
}

std::string Decode(const std::string& url, const std::string& text) {
    int length = 0;
    char* decoded = curl_easy_unescape(nullptr, text.c_str(), static_cast<int>(text.size()), &length);
    if (!decoded) Refuse(url, "it cannot be decoded");
    std::string value(decoded, static_cast<std::size_t>(length));
    curl_free(decoded);
    if (value.find('\0') != std::string::npos) Refuse(url, "it names a NUL byte");
    return value;
}

// Fills in what the transfer thread needs to know about the URL.
void Describe(detail::Transfer& transfer, const std::string& url) {
    detail::EnsureCurlGlobal();
    if (url.size() >= 4 && ToLowerAscii(url.substr(0, 4)) == "jar:") {
        const std::string rest = url.substr(4);
        const auto bang = rest.find("!/");
        if (bang == std::string::npos) Refuse(url, "a jar URL is jar:file://<archive>!/<entry>");
        CurlUrl inner;
        ParseAbsolute(inner, url, rest.substr(0, bang));
        if (ToLowerAscii(inner.Part(CURLUPART_SCHEME)) != "file")
            Refuse(url, "a jar URL names its archive with a file:// URL");
        transfer.kind = detail::Transfer::Kind::Jar;
        transfer.zip = inner.Part(CURLUPART_PATH, CURLU_URLDECODE);
        transfer.entry = Decode(url, rest.substr(bang + 2));
        if (transfer.zip.empty() || transfer.entry.empty()) Refuse(url, "a jar URL names an archive and an entry");
    } else {
        CurlUrl parsed;
        ParseAbsolute(parsed, url, url);
        transfer.kind = detail::Transfer::Kind::Curl;
    }
    transfer.url = url;
}

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url) { return Get(Engine::Current(), url); }

std::unique_ptr<WebRequest> WebRequest::Post(const std::string& url, std::string body, const std::string& contentType) {
    return Post(Engine::Current(), url, std::move(body), contentType);
}

std::unique_ptr<WebRequest> WebRequest::Post(Engine& engine, const std::string& url, std::string body,
                                             const std::string& contentType) {
    auto request = Get(engine, url);
    const std::string scheme = ToLowerAscii(url.substr(0, url.find(':')));
    if (request->_transfer->kind != detail::Transfer::Kind::Curl || (scheme != "http" && scheme != "https"))
        Refuse(url, "a POST goes to an http or https URL");
    request->_transfer->post = true;
    request->_transfer->postBody = std::move(body);
    request->SetRequestHeader("Content-Type", contentType);
    return request;
}

const char* WebRequest::Method() const { return _transfer->post ? "POST" : "GET"; }

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (_sent) throw std::logic_error("the headers of a web request are fixed once it is sent (" + _url + ")");
    static constexpr std::string_view tokenExtras = "!#$%&'*+-.^_`|~";
    if (name.empty()) throw std::invalid_argument("a request header needs a name (" + _url + ")");
    for (const char c : name) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && tokenExtras.find(c) == std::string_view::npos)
            throw std::invalid_argument("'" + name + "' is no request header name (" + _url + ")");
    }
    if (value.find_first_of("\r\n", 0, 3) != std::string::npos)
        throw std::invalid_argument("the value of the request header '" + name + "' holds a line break or a NUL (" +
                                    _url + ")");
    _transfer->headers.push_back(name + ": " + value);
}

std::unique_ptr<WebRequest> WebRequest::Get(Engine& engine, const std::string& url) {
    AssertMainThread("engine::WebRequest::Get");
    std::unique_ptr<WebRequest> request(new WebRequest(detail::WebRequestService::PollerOf(engine), url));
    return request;
}

WebRequest::WebRequest(std::shared_ptr<detail::WebRequestPoller> poller, std::string url)
    : _poller(poller), _transfer(std::make_shared<detail::Transfer>()), _url(std::move(url)),
      _settings(DefaultSettings()) {
    Describe(*_transfer, _url);
}

WebRequest::~WebRequest() { Cancel(); }

void WebRequest::SetSettings(const WebRequestSettings& settings) {
    if (_sent) throw std::logic_error("the settings of a web request are fixed once it is sent (" + _url + ")");
    _settings = settings;
}

void WebRequest::SetDownloadFile(std::filesystem::path path) {
    if (_sent) throw std::logic_error("the download file of a web request is fixed once it is sent (" + _url + ")");
    _downloadFile = std::move(path);
}

void WebRequest::SetDigestBody(bool digest) {
    if (_sent) throw std::logic_error("whether a web request digests its body is fixed once it is sent (" + _url + ")");
    _digestBody = digest;
}

WebRequest& WebRequest::Send() {
    AssertMainThread("engine::WebRequest::Send");
    if (_disposed) throw std::logic_error("a disposed web request cannot be sent (" + _url + ")");
    if (_sent) throw std::logic_error("a web request is sent only once (" + _url + ")");
    auto poller = _poller.lock();
    if (!poller) throw std::logic_error("the engine of this web request is gone (" + _url + ")");
    _transfer->settings = _settings;
    _transfer->file = _downloadFile;
    _transfer->digestBody = _digestBody;
    poller->Start(*this, _transfer);
    _sent = true;
    return *this;
}

std::size_t WebRequest::RunningCount(Engine& engine) {
    const detail::WebRequestPoller* poller = detail::WebRequestService::FindPoller(engine);
    return poller ? poller->RunningCount() : 0;
}

std::size_t WebRequest::InFlightCount(Engine& engine) {
    const detail::WebRequestPoller* poller = detail::WebRequestService::FindPoller(engine);
    return poller ? poller->InFlightCount() : 0;
}

bool WebRequest::Wait(std::chrono::milliseconds limit) {
    AssertMainThread("engine::WebRequest::Wait");
    if (!_sent) throw std::logic_error("a web request is sent before it is waited for (" + _url + ")");
    if (_done) return true;
    auto poller = _poller.lock();
    if (!poller || !_transfer) return _done;
    return poller->WaitFor(_transfer->id, limit);
}

void WebRequest::Dispose() {
    Cancel();
    _disposed = true;
    _body.clear();
    _body.shrink_to_fit();
}

void WebRequest::Cancel() {
    if (!_sent || _done || !_transfer) return;
    if (auto poller = _poller.lock()) poller->Cancel(_transfer->id);
    _transfer.reset();
}

float WebRequest::progress() const {
    if (_done) return 1.0f;
    if (_expected <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(_downloaded) / static_cast<double>(_expected));
}

bool WebRequest::IsError() const {
    return _result == Result::ConnectionError || _result == Result::ProtocolError ||
           _result == Result::DataProcessingError;
}

std::string WebRequest::Text() const { return std::string(_body.begin(), _body.end()); }

void WebRequest::SetDefaultSettings(const WebRequestSettings& settings) {
    std::lock_guard lock(defaultsMutex);
    defaults = settings;
}

WebRequestSettings WebRequest::DefaultSettings() {
    std::lock_guard lock(defaultsMutex);
    return defaults;
}

void WebRequest::Refresh() {
    _downloaded = _transfer->received.load(std::memory_order_relaxed);
    _expected = _transfer->expected.load(std::memory_order_relaxed);
}

void WebRequest::Complete(detail::TransferOutcome outcome) {
    _done = true;
    _result = outcome.result;
    _error = std::move(outcome.error);
    _responseCode = outcome.responseCode;
    _bodyMd5 = std::move(outcome.bodyMd5);
    _downloaded = outcome.received;
    _expected = _transfer->expected.load(std::memory_order_relaxed);
    if (_expected < 0) _expected = static_cast<std::int64_t>(outcome.received);
    _body = std::move(outcome.body);
    if (!outcome.tempFile.empty()) {
        std::error_code ec;
        std::filesystem::rename(outcome.tempFile, _downloadFile, ec);
        if (ec) {
            _result = Result::DataProcessingError;
            _error = "cannot write " + _downloadFile.string() + ": " + ec.message();
            std::filesystem::remove(outcome.tempFile, ec);
        }
    }
}

}  // namespace engine
