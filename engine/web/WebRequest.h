#pragma once
// A GET request over http, https (certificates checked), file:// or jar:file://<zip>!/<entry> (an
// entry of a zip archive, the layout of an Android package), or a POST over http or https, with the
// request headers the caller sets. The update controller, the downloader and the scripts make them
// and read their state frame by frame:
//
//   auto request = engine::WebRequest::Get(url);   // throws UriFormatError for a bad URL
//   request->SetDownloadFile(path);                 // optional: stream the body into a file
//   co_await request->Send();                       // in a routine; resumes in the frame after it ends
//   if (request->GetResult() != engine::WebRequest::Result::Success) Log(request->Error());
//
// Transfers run on the engine's one transfer thread (one libcurl multi handle, so connections and TLS
// sessions are reused), so a body arrives at network speed whatever the frame rate. The request's
// state changes only in the web-request phase of a frame (FramePhase::Poll): within a frame every
// read gives the same answer, and a request that ended on the transfer thread reads as done from the
// next frame on. Main thread only; the request belongs to the engine that was current when it was
// made. Destroying or disposing of a request that is still running cancels its transfer.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/web/WebRequestSettings.h"

namespace engine {

class Engine;

namespace detail {
struct Transfer;
struct TransferOutcome;
class WebRequestPoller;
}  // namespace detail

class WebRequest : public AsyncOperation {
public:
    enum class Result {
        InProgress,           // not sent yet, or not done
        Success,
        ConnectionError,      // no answer: refused, cut, stalled, TLS refused, missing file or entry
        ProtocolError,        // the server answered with an HTTP error status (400 and above)
        DataProcessingError,  // the body could not be kept: too large, or its file not written
    };

    // A GET request for `url`, not sent yet, on the current engine. Throws UriFormatError when `url`
    // is not an absolute URI (a scheme the engine does not speak is no parse failure: the request
    // ends as a connection error), and std::logic_error when there is no current engine.
    static std::unique_ptr<WebRequest> Get(const std::string& url);
    static std::unique_ptr<WebRequest> Get(Engine& engine, const std::string& url);
    // A POST of `body` with the Content-Type `contentType` to an http or https `url`, not sent yet.
    // Throws UriFormatError for a URL that is not absolute or not http(s).
    static std::unique_ptr<WebRequest> Post(const std::string& url, std::string body,
                                            const std::string& contentType = "application/x-www-form-urlencoded");
    static std::unique_ptr<WebRequest> Post(Engine& engine, const std::string& url, std::string body,
                                            const std::string& contentType = "application/x-www-form-urlencoded");

    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // The settings that Send uses; a new request has the defaults. Throws std::logic_error once sent.
    void SetSettings(const WebRequestSettings& settings);
    const WebRequestSettings& GetSettings() const { return _settings; }
    // Streams the body into `path` instead of memory: it is written under a temporary name beside
    // `path` (parent folders are made) and renamed to `path` only when the request succeeds, so
    // `path` is untouched by a failed or cancelled request. Bytes() stays empty on success; an HTTP
    // error status keeps its (small) body in memory and writes nothing. Throws once sent.
    void SetDownloadFile(std::filesystem::path path);
    const std::filesystem::path& DownloadFile() const { return _downloadFile; }
    // Sends the header `name`: `value` with the request (a later one of the same name goes too).
    // Throws std::invalid_argument for an empty name, a name with a character other than letters,
    // digits and !#$%&'*+-.^_`|~, or a line break or NUL in the value; std::logic_error once sent.
    void SetRequestHeader(const std::string& name, const std::string& value);
    // "GET" or "POST".
    const char* Method() const;
    // Asks for the body's MD5 to be computed as it arrives (on the transfer thread, with no second
    // read of a streamed file). Fixed once the request is sent.
    void SetDigestBody(bool digest);
    // The body's MD5 as 32 lower-case hexadecimal digits, once a request that asked for it has
    // succeeded; empty otherwise.
    const std::string& BodyMd5() const { return _bodyMd5; }

    // Starts the transfer. Returns the request, so that a routine can `co_await request->Send()`.
    // Throws std::logic_error when sent before or disposed, or when its engine is gone.
    WebRequest& Send();
    // Blocks the main thread until the sent request is done, for code that must have the answer before
    // it returns; false when `limit` passes first (the request goes on). Other requests still complete
    // in a frame, as always.
    bool Wait(std::chrono::milliseconds limit = std::chrono::seconds(120));
    // Cancels a running transfer and releases the body; the state stays readable. Idempotent.
    void Dispose();

    const std::string& Url() const { return _url; }
    bool IsDisposed() const { return _disposed; }
    // True once the request has ended, whatever its result (read in the web-request phase).
    bool IsDone() const { return _done; }
    bool isDone() const override { return _done; }
    // The share of the expected body received so far, 0 to 1 (0 while the size is unknown).
    float progress() const override;
    // Body bytes received so far (of the last response, after redirects).
    std::uint64_t DownloadedBytes() const { return _downloaded; }
    // The body's announced size, or -1 while it is unknown.
    std::int64_t ExpectedBytes() const { return _expected; }
    Result GetResult() const { return _result; }
    // A connection, protocol or data-processing error.
    bool IsError() const;
    // What went wrong ("HTTP/1.1 404 Not Found", "Failed to connect to ..."); empty on success.
    const std::string& Error() const { return _error; }
    // The HTTP status of the last response; 0 for file and jar requests and before an answer.
    long ResponseCode() const { return _responseCode; }
    // The body received into memory; empty while not done, after Dispose and for a body streamed
    // into a file.
    const std::vector<std::uint8_t>& Bytes() const { return _body; }
    std::string Text() const;

    // How many requests of `engine` are sent and not done yet: their transfers are running, or have
    // ended and wait for the next web-request phase. Main thread.
    static std::size_t RunningCount(Engine& engine);
    // Of those, how many transfers have not ended yet (an ended one is completed by the next
    // web-request phase). Main thread.
    static std::size_t InFlightCount(Engine& engine);

    // The settings new requests start with. Safe from any thread.
    static void SetDefaultSettings(const WebRequestSettings& settings);
    static WebRequestSettings DefaultSettings();

private:
    friend class detail::WebRequestPoller;
    WebRequest(std::shared_ptr<detail::WebRequestPoller> poller, std::string url);

    // Called by the poller in the web-request phase.
    void Refresh();
    void Complete(detail::TransferOutcome outcome);
    void Cancel();

    std::weak_ptr<detail::WebRequestPoller> _poller;
    std::shared_ptr<detail::Transfer> _transfer;
    std::string _url;
    WebRequestSettings _settings;
    std::filesystem::path _downloadFile;
    bool _digestBody = false;
    std::string _bodyMd5;
    bool _sent = false;
    bool _done = false;
    bool _disposed = false;
    std::uint64_t _downloaded = 0;
    std::int64_t _expected = -1;
    Result _result = Result::InProgress;
    std::string _error;
    long _responseCode = 0;
    std::vector<std::uint8_t> _body;
};

}  // namespace engine
