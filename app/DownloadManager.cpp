#include "app/DownloadManager.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "app/NotificationConst.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/Debug.h"
#include "engine/io/AtomicFile.h"
#include "engine/web/WebRequest.h"
#include "log/OneLog.h"

namespace Thistlecombe {

namespace {

// A text parameter as it is; any other value as its printed form.
std::string TextOf(const lua::Value& value) {
    if (value.type() == lua::Value::Type::String) return value.AsString();
    return value.ToString();
}

// A body that is still to be checked waits under its own name beside the path, so that two downloads
// of one path never share it.
std::filesystem::path UncheckedName(const std::string& path) {
    static std::atomic<std::uint64_t> next{0};
    return path + "." + std::to_string(++next) + ".unchecked";
}

void Notify(const NotificationReceiver& ac, const char* name, lua::Value param) {
    if (ac) ac(NotificationData(name, std::move(param)));
}

// Checks the body in `unchecked`, whose digest the transfer computed as it arrived (`actual`), against
// `md5` and moves it to `path`. Returns the error text, or nothing when the file is in place;
// `unchecked` is gone either way.
std::optional<std::string> Install(const std::filesystem::path& unchecked, const std::string& path,
                                   const std::string& actual, const std::string& md5) {
    std::optional<std::string> failure;
    if (actual != md5) failure = "the body has the MD5 " + actual + ", not the listed " + md5;
    std::error_code ec;
    if (!failure) {
        std::filesystem::rename(unchecked, path, ec);
        if (ec) failure = "cannot write " + path + ": " + ec.message();
    }
    if (failure) std::filesystem::remove(unchecked, ec);
    return failure;
}

// What went wrong with a finished request, for the log: the HTTP status line or the cause.
std::string Describe(const engine::WebRequest& request) {
    if (request.GetResult() == engine::WebRequest::Result::ProtocolError) return "the server answered " + request.Error();
    return request.Error();
}

}  // namespace

engine::Routine DownloadManager::DownloadFile(const DownloadEvent& ev, NotificationReceiver ac) {
    if (ev.evParams.size() < 2) {
        throw std::invalid_argument("DownloadFile: the order needs a URL and a path, it has " +
                                    std::to_string(ev.evParams.size()) + " parameter(s)");
    }
    std::string url = TextOf(ev.evParams[0]);
    std::string path = TextOf(ev.evParams[1]);
    if (path.empty()) throw std::invalid_argument("DownloadFile: the path of " + url + " is empty");
    std::optional<std::string> md5;
    if (ev.evParams.size() > 2 && ev.evParams[2].type() != lua::Value::Type::Nil) md5 = engine::ToLowerAscii(TextOf(ev.evParams[2]));
    return Download(std::move(url), std::move(path), std::move(md5), std::move(ac));
}

engine::Routine DownloadManager::Download(std::string url, std::string path, std::optional<std::string> md5,
                                          NotificationReceiver ac) {
    // Owned by the routine's frame: a stopped routine cancels the transfer and removes its temporary file.
    std::unique_ptr<engine::WebRequest> request;
    std::optional<std::string> failure;
    std::filesystem::path target;
    try {
        request = engine::WebRequest::Get(url);
        target = md5 ? UncheckedName(path) : std::filesystem::path(path);
        request->SetDownloadFile(target);
        request->SetDigestBody(md5.has_value());
        request->Send();
    } catch (const std::exception& e) {
        // A URL the engine cannot even start (not an absolute URI) fails like any other download, so
        // that whoever waits for this file hears of it.
        failure = e.what();
    }
    if (!failure) {
        while (!request->IsDone()) {
            Notify(ac, NotificationConst::UPDATE_PROGRESS, static_cast<std::int64_t>(request->DownloadedBytes()));
            co_await engine::EndOfFrame{};
        }
        try {
            if (request->GetResult() != engine::WebRequest::Result::Success) failure = Describe(*request);
            else if (md5) failure = Install(target, path, request->BodyMd5(), *md5);
            // The rename into place reaches the disk before anyone hears of the file.
            if (!failure) engine::SyncParentFolder(path);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        request->Dispose();
    }
    if (failure) {
        OneLog::Error(*failure);
        engine::Debug::LogWarning("Download file failed: " + url + ": " + *failure);
        Notify(ac, NotificationConst::UPDATE_FAILED, path);
        co_return;
    }
    co_await engine::EndOfFrame{};
    Notify(ac, NotificationConst::UPDATE_DOWNLOAD, path);
}

}  // namespace Thistlecombe
