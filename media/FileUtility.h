#pragma once
// Small file operations shared by the host and the scripts: text that ships with the application,
// writing text and bytes, emptying and creating folders, reading a file as a script byte string, and
// uploading a file to cloud object storage (UploadFile).
// Every operation turns its failures into a false, empty or none result with a log line and never
// throws. Paths are the callers' own; one with a NUL character is refused as unusable. Files are
// written through a temporary name and a rename, so a failed write leaves the old file whole.
// Main thread or any thread (LoadStreamingAssetTxt: main thread); nothing is cached.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "runtime/ByteString.h"

class FileUtility {
public:
    FileUtility() = delete;

    // The application's temporary sub-folder below the persistent data path.
    static constexpr const char* TMP_CACHE_PATH = "/Tmp/";
    // ReadFromFile hands a whole file to a script in one string; a larger file is refused.
    static constexpr std::uint64_t kMaxReadBytes = std::uint64_t{256} << 20;

    // The text of the built-in text resource `path` (named without its extension), or none.
    static std::optional<std::string> LoadTextFromResources(const std::string& path);
    // The text at `path`, a URL (file://, jar:file://...!/entry, http(s)://) or a file path, read by the
    // engine's web request while the main thread waits; none, with a log line, on any error. Main
    // thread only.
    static std::optional<std::string> LoadStreamingAssetTxt(const std::string& path);
    // Writes `content` to `path` as UTF-8 without a byte-order mark, creating or replacing the file
    // (and its missing parent folders). False, with an engine error log line, on failure.
    static bool WriteStreamingAssetTxt(const std::string& path, const std::string& content);
    // Empties the folder at `strPath` (blanks around it trimmed): the files directly in it first,
    // then every sub-folder with its contents. The folder itself stays. True when there is no such
    // folder; false on a failure, with what was deleted before it staying deleted.
    static bool DeleteDirItems(const std::string& strPath);
    // True when the folder exists or has been created with any missing parents.
    static bool CreateDirectory(const std::string& path);
    // Writes `bytes` to `path`, creating or replacing the file.
    static bool WriteToFile(const lua::ByteString& bytes, const std::string& path);
    // The file's bytes; empty when it does not exist or cannot be read.
    static lua::ByteString ReadFromFile(const std::string& filepath);

    // The outcome of an upload, with the local path and the object key as given.
    using UploadCallback = std::function<void(bool success, const std::string& localPath, const std::string& remotePath)>;
    // Starts the upload of the file `localPath` to the object `remotePath` of the bucket `cosBucketName`
    // (HTTPS, connection time-out 60 s, read and write time-out 40 s, the key valid for 600 s, the
    // request signed from now for 600 s; where the buckets are and which certificates are trusted come
    // from CloudUploads::Settings). `func`, when set, runs on the main thread once it has ended:
    // (true, ...) when the service stored the object, (false, ...) when it refused or the upload failed,
    // also when it failed before it started (a missing file), after a log line of its kind. The secret
    // id and key are used for signing only: nothing keeps or logs them. Main thread; never throws.
    static void UploadFile(const std::string& localPath, const std::string& remotePath, const std::string& cosAppId,
                           const std::string& cosSecretId, const std::string& cosSecretKey, const std::string& cosRegion,
                           const std::string& cosBucketName, UploadCallback func);
    // The log line of an error raised while an upload starts: "CosClientException: " and its full text,
    // "CosServerException: " and its information, or "Exception: " and its message.
    static std::string UploadErrorLine(std::exception_ptr error);
};
