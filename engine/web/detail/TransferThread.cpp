#include "engine/web/detail/TransferThread.h"

#include <curl/curl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/UncaughtExceptions.h"
#include "engine/io/ZipArchive.h"
#include "engine/web/detail/CurlGlobal.h"
#include "engine/io/Md5Stream.h"
#include "engine/web/detail/BodyFile.h"

namespace engine::detail {

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

void RemoveQuietly(const fs::path& path) {
    if (path.empty()) return;
    std::error_code ignored;
    fs::remove(path, ignored);
}

// Opens the temporary file of a streamed body, making the folders it needs.
std::FILE* OpenTemp(const Transfer& transfer, std::string& error) {
    std::error_code ec;
    if (transfer.tempFile.has_parent_path()) fs::create_directories(transfer.tempFile.parent_path(), ec);
    std::FILE* file = std::fopen(transfer.tempFile.c_str(), "wb");
    if (!file) error = "cannot write " + transfer.file.string() + ": " + std::strerror(errno);
    return file;
}

// Opens the temporary file of a streamed body, making the folders it needs, to be written beside the
// transfer.
std::unique_ptr<BodyFile> OpenTemp(BodyWriter& writer, const Transfer& transfer, std::string& error) {
    std::error_code ec;
    if (transfer.tempFile.has_parent_path()) fs::create_directories(transfer.tempFile.parent_path(), ec);
    std::string reason;
    auto file = BodyFile::Open(writer, transfer.tempFile, transfer.digestBody, reason);
    if (!file) error = "cannot write " + transfer.file.string() + ": " + reason;
    return file;
}

// Whether the file's bytes reached the disk (fsync); a file system that cannot sync it counts as done.
bool Synced(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
    while (::fsync(::fileno(file)) != 0) {
        if (errno == EINTR) continue;
        return errno == EINVAL || errno == ENOTSUP;
    }
    return true;
}

// Closes a temporary file; false (with `error`) when its data did not all reach the disk. The data is
// synced before the close, so that the rename that follows never makes a file whose bytes a power
// cut could still take back.
bool CloseTemp(std::FILE*& file, const Transfer& transfer, std::string& error, bool sync = true) {
    if (!file) return true;
    const bool failed = std::ferror(file) != 0 || (sync && !Synced(file));
    const int saved = errno;
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!failed && closed) return true;
    error = "cannot write " + transfer.file.string() + ": " + std::strerror(failed ? saved : errno);
    return false;
}

}  // namespace

// The transfer thread's own state.
class TransferThread::Loop {
public:
    Loop() {
        EnsureCurlGlobal();
        _multi = curl_multi_init();
        _share = curl_share_init();
        if (!_multi || !_share) throw std::runtime_error("cannot start the web transfer thread: libcurl refused");
        // One thread uses the share, so it needs no lock functions.
        curl_share_setopt(_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_share_setopt(_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_multi_setopt(_multi, CURLMOPT_MAX_HOST_CONNECTIONS, 8L);
    }
    ~Loop() {
        AbandonAll();
        curl_multi_cleanup(_multi);
        curl_share_cleanup(_share);
    }
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    // Thread-safe: ends a wait in Wait().
    void WakeUp() { curl_multi_wakeup(_multi); }

    void Start(std::shared_ptr<Transfer> transfer, std::vector<TransferOutcome>& finished) {
        if (transfer->kind == Transfer::Kind::Jar) {
            finished.push_back(ReadJar(*transfer));
            return;
        }
        auto active = std::make_unique<Active>();
        active->transfer = std::move(transfer);
        active->writer = &_writer;
        active->lastActivity = Clock::now();
        active->started = active->lastActivity;
        if (active->transfer->digestBody) {
            try {
                active->digest = std::make_unique<Md5Stream>();
            } catch (const std::exception& e) {
                finished.push_back(Failure(*active->transfer, WebRequest::Result::DataProcessingError, e.what()));
                return;
            }
        }
        CURL* easy = curl_easy_init();
        if (!easy) {
            finished.push_back(Failure(*active->transfer, WebRequest::Result::ConnectionError, "libcurl refused a handle"));
            return;
        }
        active->easy = easy;
        const Transfer& t = *active->transfer;
        curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, active.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Loop::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, active.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Loop::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, active.get());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Larger reads than libcurl's default 16 KiB: fewer calls per megabyte of a large body.
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 256L * 1024);
        curl_easy_setopt(easy, CURLOPT_SHARE, _share);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // A server must not send the engine to a local file.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, t.settings.maxRedirects > 0 ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(t.settings.maxRedirects));
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Thistlecombe");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!t.settings.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, t.settings.caFile.c_str());
        if (t.post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.postBody.data());
        }
        if (!t.headers.empty()) {
            curl_slist* list = nullptr;
            for (const auto& header : t.headers) list = curl_slist_append(list, header.c_str());
            // No "Expect: 100-continue" wait before a body.
            if (t.post) list = curl_slist_append(list, "Expect:");
            active->headers.reset(list);
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
        }
        if (curl_multi_add_handle(_multi, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            finished.push_back(Failure(t, WebRequest::Result::ConnectionError, "libcurl refused the transfer"));
            return;
        }
        _active.emplace(active->transfer->id, std::move(active));
    }

    void Cancel(std::uint64_t id) {
        auto it = _active.find(id);
        if (it == _active.end()) return;  // ended already (its outcome is dropped by the main thread)
        Abandon(*it->second);
        _active.erase(it);
    }

    // Runs libcurl and collects what ended.
    void Perform(std::vector<TransferOutcome>& finished) {
        int running = 0;
        curl_multi_perform(_multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Active* active = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &active);
            const std::uint64_t id = active->transfer->id;
            finished.push_back(Finish(*active, message->data.result));
            _active.erase(id);
        }
        CheckStalls(finished);
    }

    // Waits for network activity, a wake-up, libcurl's next timer or the next stall check.
    void Wait() {
        const int timeoutMs = _active.empty() ? 1000 : 100;
        curl_multi_poll(_multi, nullptr, 0, timeoutMs, nullptr);
    }

    void AbandonAll() {
        for (auto& [id, active] : _active) Abandon(*active);
        _active.clear();
    }

private:
    struct Active {
        std::shared_ptr<Transfer> transfer;
        CURL* easy = nullptr;
        char errorBuffer[CURL_ERROR_SIZE] = {};
        bool decided = false;  // whether the body goes to the file, decided at its first byte
        bool toFile = false;
        BodyWriter* writer = nullptr;     // of the loop
        std::unique_ptr<BodyFile> file;   // written and hashed beside the transfer
        std::vector<std::uint8_t> body;
        std::unique_ptr<Md5Stream> digest;  // of a body kept in memory, when asked for
        std::string statusLine;
        // The request headers; outlives the handle (the handle is cleaned up first).
        std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers{nullptr, &curl_slist_free_all};
        std::optional<WebRequest::Result> failure;  // set by a callback that stopped the transfer
        std::string failureText;
        Clock::time_point lastActivity;
        Clock::time_point started;
    };

    static TransferOutcome Failure(const Transfer& t, WebRequest::Result result, std::string error) {
        TransferOutcome outcome;
        outcome.id = t.id;
        outcome.result = result;
        outcome.error = std::move(error);
        return outcome;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto& a = *static_cast<Active*>(user);
        const size_t length = size * count;
        a.lastActivity = Clock::now();
        std::string_view line(data, length);
        if (line.starts_with("HTTP/")) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
            a.statusLine = std::string(line);
        }
        return length;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto& a = *static_cast<Active*>(user);
        const size_t length = size * count;
        const Transfer& t = *a.transfer;
        a.lastActivity = Clock::now();
        if (!a.decided && !Decide(a)) return 0;
        if (a.toFile) {
            std::string error;
            if (!a.file->Append(data, length, error)) {
                a.failure = WebRequest::Result::DataProcessingError;
                a.failureText = "cannot write " + t.file.string() + ": " + error;
                return 0;
            }
        } else {
            if (a.body.size() + length > t.settings.maxMemoryBody) {
                a.failure = WebRequest::Result::DataProcessingError;
                a.failureText = "the body of " + t.url + " is larger than " + std::to_string(t.settings.maxMemoryBody) + " bytes";
                return 0;
            }
            a.body.insert(a.body.end(), data, data + length);
        }
        if (a.digest && !a.toFile) {
            // No exception may cross libcurl: a refused digest ends the transfer as a failure.
            try {
                a.digest->Update(data, length);
            } catch (const std::exception& e) {
                a.failure = WebRequest::Result::DataProcessingError;
                a.failureText = e.what();
                return 0;
            }
        }
        a.transfer->received.fetch_add(length, std::memory_order_relaxed);
        return length;
    }

    // At the first byte of the body: an error status keeps its body in memory, a success goes to the
    // file when one was asked for.
    static bool Decide(Active& a) {
        a.decided = true;
        const Transfer& t = *a.transfer;
        long status = 0;
        curl_easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &status);
        curl_off_t length = -1;
        curl_easy_getinfo(a.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        a.transfer->expected.store(length, std::memory_order_relaxed);
        a.toFile = !t.file.empty() && status < 400;
        if (a.toFile) {
            a.file = OpenTemp(*a.writer, t, a.failureText);
            if (!a.file) {
                a.failure = WebRequest::Result::DataProcessingError;
                return false;
            }
        } else if (length > 0 && static_cast<std::uint64_t>(length) > t.settings.maxMemoryBody) {
            a.failure = WebRequest::Result::DataProcessingError;
            a.failureText = "the body of " + t.url + " is larger than " + std::to_string(t.settings.maxMemoryBody) + " bytes";
            return false;
        } else if (length > 0) {
            a.body.reserve(static_cast<std::size_t>(length));
        }
        return true;
    }

    TransferOutcome Finish(Active& a, CURLcode code) {
        const Transfer& t = *a.transfer;
        TransferOutcome outcome;
        outcome.id = t.id;
        curl_easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &outcome.responseCode);
        if (a.failure) {
            outcome.result = *a.failure;
            outcome.error = a.failureText;
        } else if (code != CURLE_OK) {
            outcome.result = WebRequest::Result::ConnectionError;
            outcome.error = a.errorBuffer[0] ? std::string(a.errorBuffer) : std::string(curl_easy_strerror(code));
        } else if (outcome.responseCode >= 400) {
            outcome.result = WebRequest::Result::ProtocolError;
            outcome.error = a.statusLine.empty() ? "HTTP error " + std::to_string(outcome.responseCode) : a.statusLine;
        } else {
            outcome.result = WebRequest::Result::Success;
        }
        if (!a.decided && outcome.result == WebRequest::Result::Success && !t.file.empty()) {
            // An empty body never reached OnBody: its file is empty.
            a.toFile = true;
            a.file = OpenTemp(*a.writer, t, outcome.error);
            if (!a.file) outcome.result = WebRequest::Result::DataProcessingError;
        }
        if (a.file) {
            // Synced before the rename that follows, so that a power cut never leaves a renamed file
            // whose bytes it could still take back.
            std::string closeError;
            const bool success = outcome.result == WebRequest::Result::Success;
            if (!a.file->Finish(success, closeError) && success) {
                outcome.result = WebRequest::Result::DataProcessingError;
                outcome.error = "cannot write " + t.file.string() + ": " + closeError;
            }
            if (t.digestBody && outcome.result == WebRequest::Result::Success) outcome.bodyMd5 = a.file->Digest();
            a.file.reset();
        }
        if (a.digest && !a.toFile && outcome.result == WebRequest::Result::Success) {
            try {
                outcome.bodyMd5 = a.digest->Finish();
            } catch (const std::exception& e) {
                outcome.result = WebRequest::Result::DataProcessingError;
                outcome.error = e.what();
            }
        }
        if (a.toFile) {
            if (outcome.result == WebRequest::Result::Success)
                outcome.tempFile = t.tempFile;
            else
                RemoveQuietly(t.tempFile);
        }
        outcome.received = t.received.load(std::memory_order_relaxed);
        outcome.body = std::move(a.body);
        curl_multi_remove_handle(_multi, a.easy);
        curl_easy_cleanup(a.easy);
        a.easy = nullptr;
        return outcome;
    }

    void CheckStalls(std::vector<TransferOutcome>& finished) {
        const auto now = Clock::now();
        for (auto it = _active.begin(); it != _active.end();) {
            Active& a = *it->second;
            const WebRequestSettings& settings = a.transfer->settings;
            std::string reason;
            if (settings.stallSeconds > 0 && now - a.lastActivity >= std::chrono::duration<double>(settings.stallSeconds))
                reason = "no data received for " + SecondsText(settings.stallSeconds) + " seconds from " + a.transfer->url;
            else if (settings.totalSeconds > 0 && now - a.started >= std::chrono::duration<double>(settings.totalSeconds))
                reason = "not finished within " + SecondsText(settings.totalSeconds) + " seconds: " + a.transfer->url;
            if (reason.empty()) {
                ++it;
                continue;
            }
            finished.push_back(Failure(*a.transfer, WebRequest::Result::ConnectionError, std::move(reason)));
            long status = 0;
            curl_easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &status);
            finished.back().responseCode = status;
            finished.back().received = a.transfer->received.load(std::memory_order_relaxed);
            Abandon(a);
            it = _active.erase(it);
        }
    }

    void Abandon(Active& a) {
        if (a.easy) {
            curl_multi_remove_handle(_multi, a.easy);
            curl_easy_cleanup(a.easy);
            a.easy = nullptr;
        }
        a.file.reset();
        if (a.toFile) RemoveQuietly(a.transfer->tempFile);
    }

    // Reads a jar entry at once. The archive last read stays open while its file does not change, so
    // a run of requests into one package opens it once.
    TransferOutcome ReadJar(Transfer& t) {
        TransferOutcome outcome;
        outcome.id = t.id;
        try {
            const ZipArchive& zip = OpenZip(t.zip);
            if (!zip.Contains(t.entry)) {
                outcome.error = "no entry '" + t.entry + "' in " + t.zip.string();
                return outcome;
            }
            const std::uint64_t limit = t.file.empty() ? t.settings.maxMemoryBody : ZipArchive::kMaxEntrySize;
            std::vector<std::uint8_t> bytes = zip.Read(t.entry, limit);
            t.expected.store(static_cast<std::int64_t>(bytes.size()), std::memory_order_relaxed);
            t.received.store(bytes.size(), std::memory_order_relaxed);
            outcome.received = bytes.size();
            if (t.digestBody) outcome.bodyMd5 = Md5Stream::Of(bytes.data(), bytes.size());
            if (t.file.empty()) {
                outcome.body = std::move(bytes);
            } else {
                std::FILE* file = OpenTemp(t, outcome.error);
                if (!file) {
                    outcome.result = WebRequest::Result::DataProcessingError;
                    return outcome;
                }
                const bool wrote = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
                if (!CloseTemp(file, t, outcome.error) || !wrote) {
                    if (outcome.error.empty()) outcome.error = "cannot write " + t.file.string();
                    outcome.result = WebRequest::Result::DataProcessingError;
                    RemoveQuietly(t.tempFile);
                    return outcome;
                }
                outcome.tempFile = t.tempFile;
            }
            outcome.result = WebRequest::Result::Success;
        } catch (const std::exception& e) {
            outcome.result = WebRequest::Result::ConnectionError;
            outcome.error = e.what();
        }
        return outcome;
    }

    const ZipArchive& OpenZip(const fs::path& path) {
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        if (ec) throw std::runtime_error("cannot open " + path.string() + ": " + ec.message());
        const auto time = fs::last_write_time(path, ec);
        if (!_zip || _zipPath != path || _zipSize != size || _zipTime != time) {
            _zip.reset();
            _zip.emplace(ZipArchive::FromFile(path.string()));
            _zipPath = path;
            _zipSize = size;
            _zipTime = time;
        }
        return *_zip;
    }

    CURLM* _multi = nullptr;
    CURLSH* _share = nullptr;
    BodyWriter _writer;  // outlives the transfers that hand it blocks
    std::map<std::uint64_t, std::unique_ptr<Active>> _active;
    std::optional<ZipArchive> _zip;
    fs::path _zipPath;
    std::uintmax_t _zipSize = 0;
    fs::file_time_type _zipTime;
};

TransferThread::TransferThread() : _loop(std::make_unique<Loop>()) {
    _thread = std::thread([this] {
        pthread_setname_np(pthread_self(), "web transfers");
        UncaughtExceptions::RunThreadTop("web transfers", [this] { Run(); });
    });
}

TransferThread::~TransferThread() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _loop->WakeUp();
    _thread.join();
    _loop.reset();
    for (auto& outcome : _finished) RemoveQuietly(outcome.tempFile);
}

void TransferThread::Submit(std::shared_ptr<Transfer> transfer) {
    {
        std::lock_guard lock(_mutex);
        _incoming.push_back(std::move(transfer));
    }
    _loop->WakeUp();
}

void TransferThread::Cancel(std::uint64_t id) {
    {
        std::lock_guard lock(_mutex);
        _cancelled.push_back(id);
    }
    _loop->WakeUp();
}

std::vector<TransferOutcome> TransferThread::TakeFinished() {
    std::vector<TransferOutcome> taken;
    std::lock_guard lock(_mutex);
    taken.swap(_finished);
    return taken;
}

std::size_t TransferThread::FinishedCount() {
    std::lock_guard lock(_mutex);
    return _finished.size();
}

void TransferThread::Run() {
    std::vector<std::shared_ptr<Transfer>> incoming;
    std::vector<std::uint64_t> cancelled;
    std::vector<TransferOutcome> finished;
    while (true) {
        {
            std::lock_guard lock(_mutex);
            if (_stopping) break;
            incoming.swap(_incoming);
            cancelled.swap(_cancelled);
        }
        // A transfer cancelled in the same batch it came in starts and is abandoned at once.
        for (auto& transfer : incoming) _loop->Start(std::move(transfer), finished);
        incoming.clear();
        _loop->Perform(finished);
        for (auto id : cancelled) {
            _loop->Cancel(id);
            std::erase_if(finished, [&](TransferOutcome& o) {
                if (o.id != id) return false;
                RemoveQuietly(o.tempFile);
                return true;
            });
        }
        cancelled.clear();
        if (!finished.empty()) {
            std::lock_guard lock(_mutex);
            for (auto& outcome : finished) _finished.push_back(std::move(outcome));
        }
        finished.clear();
        _loop->Wait();
    }
    _loop->AbandonAll();
}

}  // namespace engine::detail
