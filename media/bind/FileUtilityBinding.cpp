// FileUtility: small file operations. A missing byte string writes nothing and reads as a failure.

#include <optional>
#include <string>

#include "media/FileUtility.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/ByteString.h"

namespace {

bool WriteToFile(const std::optional<lua::ByteString>& bytes, const std::string& path) {
    return bytes && FileUtility::WriteToFile(*bytes, path);
}

void Bind(lua::Binder& b) {
    b.Class<FileUtility>("FileUtility")
        .StaticProperty("TMP_CACHE_PATH", [] { return std::string(FileUtility::TMP_CACHE_PATH); })
        .Doc("\"/Tmp/\", the temporary sub-folder below the persistent data path.")
        .StaticMethod("LoadTextFromResources", &FileUtility::LoadTextFromResources, {"path"})
        .Doc("The text of a text asset built into the application, or nil when there is none.",
             {{"path", "resource path without extension"}})
        .StaticMethod("LoadStreamingAssetTxt", &FileUtility::LoadStreamingAssetTxt, {"path"})
        .Doc("The text of a file read by the engine's web request while the main thread waits, or nil (with a log "
             "line) on an error.",
             {{"path", "a URL (file://, jar:file://...!/entry, http(s)://) or a file path"}})
        .StaticMethod("WriteStreamingAssetTxt", &FileUtility::WriteStreamingAssetTxt, {"path", "content"})
        .Doc("Writes the text as UTF-8 without a byte-order mark, creating or replacing the file and its missing "
             "folders; false on an error.")
        .StaticMethod("DeleteDirItems", &FileUtility::DeleteDirItems, {"strPath"})
        .Doc("Empties a folder (files, then sub-folders); the folder stays. True when there is no such folder; "
             "false on an error.",
             {{"strPath", "folder path; blanks around it are trimmed"}})
        .StaticMethod("CreateDirectory", &FileUtility::CreateDirectory, {"path"})
        .Doc("Creates a folder with its missing parents; true when it exists afterwards.")
        .StaticMethod("WriteToFile", WriteToFile, {"bytes", "path"})
        .Doc("Writes bytes to a file, creating or replacing it; false on an error or for nil bytes.",
             {{"bytes", "byte string to write"}})
        .StaticMethod("ReadFromFile", &FileUtility::ReadFromFile, {"filepath"})
        .Doc("A file's bytes as a byte string; empty when it is missing, unreadable or larger than 256 MiB.",
             {{"filepath", "file path"}});
}

const lua::BindingRegistrar registrar{"FileUtility", Bind};

}  // namespace
