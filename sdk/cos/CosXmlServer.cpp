#include "sdk/cos/CosXmlServer.h"

#include <curl/curl.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/UncaughtExceptions.h"
#include "sdk/cos/CosSigner.h"
#include "sdk/cos/detail/ErrorDocument.h"
#include "sdk/cos/detail/FileDigest.h"
#include "engine/core/AsciiText.h"

namespace cosxml {

namespace {

namespace fs = std::filesystem;
using Code = CosClientException::Code;

constexpr std::size_t kMaxResponseBody = 64 * 1024;

void EnsureCurl() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ready) throw CosClientException(Code::Network, "libcurl could not be initialised");
}

bool ValidBucket(const std::string& bucket) {
    if (bucket.empty() || bucket.size() > 63) return false;
    for (const char c : bucket)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return bucket.front() != '-' && bucket.back() != '-';
}

// The object key without leading "/" (the path of the request is "/" + the key).
std::string NormalisedKey(const std::string& key) {
    std::size_t start = 0;
    while (start < key.size() && key[start] == '/') ++start;
    return key.substr(start);
}

std::string EncodedPath(const std::string& key) {
    std::string path;
    std::size_t start = 0;
    while (true) {
        const auto slash = key.find('/', start);
        path += "/" + CosSigner::UrlEncode(std::string_view(key).substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return path;
        start = slash + 1;
    }
}

bool SameNameAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

struct Transfer {
    std::FILE* file = nullptr;
    std::string body;
    std::string eTag;
    std::string requestId;
    const std::atomic<bool>* cancelled = nullptr;

    static size_t Read(char* buffer, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        return std::fread(buffer, size, count, t->file);
    }
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t length = size * count;
        if (t->body.size() < kMaxResponseBody) t->body.append(data, std::min(length, kMaxResponseBody - t->body.size()));
        return length;
    }
    static size_t Header(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::string_view line(data, size * count);
        const auto colon = line.find(':');
        if (colon != std::string_view::npos) {
            const auto name = line.substr(0, colon);
            if (SameNameAscii(name, "ETag")) t->eTag = std::string(engine::TrimAscii(line.substr(colon + 1)));
            else if (SameNameAscii(name, "x-cos-request-id")) t->requestId = std::string(engine::TrimAscii(line.substr(colon + 1)));
        }
        return size * count;
    }
    static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;
    }
};

}  // namespace

struct CosXmlServer::Impl {
    CosXmlConfig config;
    std::shared_ptr<const QCloudCredentialProvider> credentials;

    struct Job {
        PutObjectRequest request;
        OnSuccess onSuccess;
        OnFail onFail;
    };
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    std::atomic<bool> cancelled{false};
    std::thread worker;

    std::string Host(const std::string& bucket) const { return FullBucket(bucket) + "." + config.Endpoint(); }

    std::string FullBucket(const std::string& bucket) const {
        const std::string suffix = "-" + config.appId;
        if (config.appId.empty() || (bucket.size() > suffix.size() && bucket.ends_with(suffix))) return bucket;
        return bucket + suffix;
    }

    void Check(const PutObjectRequest& request) const {
        if (!ValidBucket(FullBucket(request.bucket())))
            throw CosClientException(Code::InvalidArgument, "bad bucket name '" + request.bucket() + "'");
        if (NormalisedKey(request.key()).empty())
            throw CosClientException(Code::InvalidArgument, "an object key is needed");
        std::error_code ec;
        if (!fs::is_regular_file(request.srcPath(), ec))
            throw CosClientException(Code::LocalFile, "no local file " + request.srcPath());
        std::FILE* file = std::fopen(request.srcPath().c_str(), "rb");
        if (!file) throw CosClientException(Code::LocalFile, "cannot read " + request.srcPath() + ": " + std::strerror(errno));
        std::fclose(file);
    }

    PutObjectResult Put(const PutObjectRequest& request) {
        Check(request);
        EnsureCurl();
        const std::string key = NormalisedKey(request.key());
        const std::string host = Host(request.bucket());
        const std::string contentMd5 = detail::FileDigest::ContentMd5(request.srcPath());
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(request.srcPath().c_str(), "rb"), &std::fclose);
        if (!file) throw CosClientException(Code::LocalFile, "cannot read " + request.srcPath() + ": " + std::strerror(errno));
        std::error_code ec;
        const auto size = fs::file_size(request.srcPath(), ec);
        if (ec) throw CosClientException(Code::LocalFile, "cannot read " + request.srcPath() + ": " + ec.message());

        CosSigner::Items headers = {{"Host", host}, {"Content-Length", std::to_string(size)}, {"Content-MD5", contentMd5}};
        bool typed = false;
        for (const auto& [name, value] : request.headers()) {
            typed = typed || SameNameAscii(name, "Content-Type");
            headers.emplace_back(name, value);
        }
        if (!typed) headers.emplace_back("Content-Type", "application/octet-stream");
        const QCloudCredentials credential = credentials->GetCredentials();
        const std::string signTime = request.signTime().value_or(credential.keyTime);
        const std::string authorization = CosSigner::Authorization(credential.secretId, credential.secretKey,
                                                                   credential.keyTime, signTime, "put", "/" + key, {}, headers);

        std::unique_ptr<CURL, void (*)(CURL*)> easy(curl_easy_init(), &curl_easy_cleanup);
        if (!easy) throw CosClientException(Code::Network, "libcurl refused a handle");
        curl_slist* list = nullptr;
        for (const auto& [name, value] : headers) list = curl_slist_append(list, (name + ": " + value).c_str());
        list = curl_slist_append(list, ("Authorization: " + authorization).c_str());
        list = curl_slist_append(list, "Expect:");
        std::unique_ptr<curl_slist, void (*)(curl_slist*)> headerList(list, &curl_slist_free_all);
        curl_slist* connectTo = nullptr;
        if (!config.connectAddress.empty()) connectTo = curl_slist_append(nullptr, ("::" + config.connectAddress).c_str());
        std::unique_ptr<curl_slist, void (*)(curl_slist*)> connectList(connectTo, &curl_slist_free_all);

        Transfer transfer;
        transfer.file = file.get();
        transfer.cancelled = &cancelled;
        char errorBuffer[CURL_ERROR_SIZE] = {};
        const std::string url = std::string(config.isHttps ? "https://" : "http://") + host + EncodedPath(key);
        CURL* h = easy.get();
        curl_easy_setopt(h, CURLOPT_URL, url.c_str());
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_READFUNCTION, &Transfer::Read);
        curl_easy_setopt(h, CURLOPT_READDATA, &transfer);
        curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &Transfer::Header);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());
        if (connectList) curl_easy_setopt(h, CURLOPT_CONNECT_TO, connectList.get());
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(config.connectionTimeoutMs));
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(config.readWriteTimeoutMs / 1000)));
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!config.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, config.caFile.c_str());
        curl_easy_setopt(h, CURLOPT_USERAGENT, "thistlecombe-cos/1.0");

        const CURLcode code = curl_easy_perform(h);
        if (code == CURLE_ABORTED_BY_CALLBACK) throw CosClientException(Code::Cancelled, "the put of " + key + " was cancelled");
        if (code == CURLE_OPERATION_TIMEDOUT)
            throw CosClientException(Code::Timeout, std::string(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code)));
        if (code != CURLE_OK)
            throw CosClientException(Code::Network, std::string(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code)));
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 200 && status < 300) return {static_cast<int>(status), transfer.eTag, transfer.requestId};
        if (auto document = detail::ErrorDocument::Parse(transfer.body))
            throw CosServerException(static_cast<int>(status), document->code, document->message, document->resource,
                                     document->requestId.empty() ? transfer.requestId : document->requestId);
        throw CosServerException(static_cast<int>(status), "", "the service answered HTTP " + std::to_string(status) +
                                 " without an error document", host + "/" + key, transfer.requestId);
    }

    void Run() {
        while (true) {
            Job job{PutObjectRequest("", "", ""), nullptr, nullptr};
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !jobs.empty(); });
                if (stopping) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // A handler that throws is reported at the top of this thread, and the next put still runs.
            engine::UncaughtExceptions::RunThreadTop("cos uploads", [&] {
                PutObjectResult result;
                try {
                    result = Put(job.request);
                } catch (const CosClientException& e) {
                    if (job.onFail) job.onFail(&e, nullptr);
                    return;
                } catch (const CosServerException& e) {
                    if (job.onFail) job.onFail(nullptr, &e);
                    return;
                }
                if (job.onSuccess) job.onSuccess(result);
            });
        }
    }
};

CosXmlServer::CosXmlServer(CosXmlConfig config, std::shared_ptr<const QCloudCredentialProvider> credentials)
    : _impl(std::make_unique<Impl>()) {
    if (!credentials) throw CosClientException(Code::InvalidArgument, "no credential provider");
    _impl->config = std::move(config);
    _impl->credentials = std::move(credentials);
}

CosXmlServer::~CosXmlServer() {
    {
        std::lock_guard lock(_impl->mutex);
        _impl->stopping = true;
        _impl->jobs.clear();
    }
    _impl->cancelled = true;
    _impl->wake.notify_all();
    if (_impl->worker.joinable()) _impl->worker.join();
}

void CosXmlServer::PutObjectAsync(PutObjectRequest request, OnSuccess onSuccess, OnFail onFail) {
    _impl->Check(request);
    std::lock_guard lock(_impl->mutex);
    if (!_impl->worker.joinable())
        _impl->worker = std::thread([impl = _impl.get()] {
            pthread_setname_np(pthread_self(), "cos uploads");
            impl->Run();
        });
    _impl->jobs.push_back({std::move(request), std::move(onSuccess), std::move(onFail)});
    _impl->wake.notify_one();
}

PutObjectResult CosXmlServer::PutObject(const PutObjectRequest& request) { return _impl->Put(request); }

std::string CosXmlServer::FullBucketName(const std::string& bucket) const { return _impl->FullBucket(bucket); }

std::string CosXmlServer::ObjectUrl(const std::string& bucket, const std::string& key) const {
    return std::string(_impl->config.isHttps ? "https://" : "http://") + _impl->Host(bucket) + EncodedPath(NormalisedKey(key));
}

}  // namespace cosxml
