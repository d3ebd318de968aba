#include "media/FileUtility.h"

#include <chrono>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "engine/core/Debug.h"
#include "engine/web/WebRequest.h"
#include "engine/io/FileRead.h"
#include "engine/assets/Resources.h"
#include "log/OneLog.h"
#include "media/CloudUploads.h"
#include "sdk/cos/CosXmlServer.h"
#include "sdk/cos/DefaultQCloudCredentialProvider.h"
#include "engine/core/Engine.h"
#include "engine/core/AsciiText.h"

namespace fs = std::filesystem;

namespace {

// A path from a caller as the file system sees it. A NUL would cut the name short at the system call
// and reach another file, so it is refused.
fs::path PathOf(const std::string& path) {
    if (path.find('\0') != std::string::npos) throw std::invalid_argument("the path contains a NUL character");
    if (path.empty()) throw std::invalid_argument("the path is empty");
    return fs::path(path);
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    engine::WriteFileAtomically(
        PathOf(path), std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace

std::optional<std::string> FileUtility::LoadTextFromResources(const std::string& path) {
    return engine::Resources::LoadText(path);
}

std::optional<std::string> FileUtility::LoadStreamingAssetTxt(const std::string& path) {
    std::string error;
    try {
        // A plain path is a file of this device; everything else is the URL the caller gave.
        const std::string url = path.find("://") == std::string::npos ? "file://" + path : path;
        auto request = engine::WebRequest::Get(url);
        request->Send();
        if (!request->Wait()) error = "the read did not finish in time";
        else if (request->IsError()) error = request->Error();
        else return request->Text();
    } catch (const std::exception& e) {
        error = e.what();
    }
    OneLog::Error("url : " + path + "  error:" + error);
    return std::nullopt;
}

bool FileUtility::WriteStreamingAssetTxt(const std::string& path, const std::string& content) {
    try {
        WriteBytes(path, content);
        return true;
    } catch (const std::exception& error) {
        engine::Debug::LogError("path : " + path + "  error : " + error.what());
        return false;
    }
}

bool FileUtility::DeleteDirItems(const std::string& strPath) {
    const std::string trimmed(engine::TrimAscii(strPath));
    try {
        if (trimmed.empty()) return true;
        const fs::path folder = PathOf(trimmed);
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) return true;
        std::vector<fs::path> files;
        std::vector<fs::path> folders;
        for (const auto& entry : fs::directory_iterator(folder)) {
            // A link is removed as a link, never followed.
            if (entry.is_directory() && !entry.is_symlink())
                folders.push_back(entry.path());
            else
                files.push_back(entry.path());
        }
        for (const auto& file : files) fs::remove(file);
        for (const auto& sub : folders) fs::remove_all(sub);
        return true;
    } catch (const std::exception& error) {
        OneLog::Error("DeleteDirItems path : " + trimmed + " error : " + error.what());
        return false;
    }
}

bool FileUtility::CreateDirectory(const std::string& path) {
    try {
        const fs::path folder = PathOf(path);
        if (fs::is_directory(folder)) return true;
        fs::create_directories(folder);
        if (!fs::is_directory(folder)) throw std::runtime_error("'" + path + "' is not a folder");
        return true;
    } catch (const std::exception& error) {
        OneLog::Error(std::string("CreateDirectory ex : ") + error.what());
        return false;
    }
}

bool FileUtility::WriteToFile(const lua::ByteString& bytes, const std::string& path) {
    try {
        WriteBytes(path, bytes.view());
        return true;
    } catch (const std::exception& error) {
        OneLog::Error(std::string("WriteToFile ex : ") + error.what());
        return false;
    }
}

lua::ByteString FileUtility::ReadFromFile(const std::string& filepath) {
    try {
        std::string reason;
        auto bytes = engine::ReadFileText(PathOf(filepath), &reason, {kMaxReadBytes});
        if (!bytes) throw std::runtime_error("'" + filepath + "' " + reason);
        return lua::ByteString(std::move(*bytes));
    } catch (const std::exception& error) {
        OneLog::Error(std::string("ReadFromFile ex : ") + error.what());
        return {};
    }
}

void FileUtility::UploadFile(const std::string& localPath, const std::string& remotePath, const std::string& cosAppId,
                             const std::string& cosSecretId, const std::string& cosSecretKey,
                             const std::string& cosRegion, const std::string& cosBucketName, UploadCallback func) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) {
        OneLog::Error("Exception: FileUtility.UploadFile needs an engine on the main thread");
        return;
    }
    CloudUploads& uploads = engine->System<CloudUploads>();
    CloudUploads::Completion done;
    if (func) done = [func = std::move(func), localPath, remotePath](bool success) { func(success, localPath, remotePath); };
    try {
        const CloudStorageSettings where = CloudUploads::Settings();
        cosxml::CosXmlConfig config;
        config.connectionTimeoutMs = 60000;
        config.readWriteTimeoutMs = 40000;
        config.isHttps = true;
        config.appId = cosAppId;
        config.region = cosRegion;
        config.endpoint = where.endpoint;
        config.connectAddress = where.connectAddress;
        config.caFile = where.caFile;
        constexpr std::int64_t kValiditySeconds = 600;
        auto credentials =
            std::make_shared<cosxml::DefaultQCloudCredentialProvider>(cosSecretId, cosSecretKey, kValiditySeconds);
        auto client = std::make_unique<cosxml::CosXmlServer>(config, std::move(credentials));
        cosxml::PutObjectRequest request(cosBucketName, remotePath, localPath);
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count();
        request.SetSign(now, kValiditySeconds);
        uploads.Start(std::move(client), std::move(request), done);
    } catch (...) {
        OneLog::Error(UploadErrorLine(std::current_exception()));
        uploads.Fail(std::move(done));
    }
}

std::string FileUtility::UploadErrorLine(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const cosxml::CosClientException& e) {
        return std::string("CosClientException: ") + e.what();
    } catch (const cosxml::CosServerException& e) {
        return "CosServerException: " + e.GetInfo();
    } catch (const std::exception& e) {
        return std::string("Exception: ") + e.what();
    } catch (...) {
        return "Exception: unknown error";
    }
}
