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
        .StaticMethod("LoadTextFromResources", &FileUtility::LoadTextFromResources, {"path"})
        .StaticMethod("LoadStreamingAssetTxt", &FileUtility::LoadStreamingAssetTxt, {"path"})
        .StaticMethod("WriteStreamingAssetTxt", &FileUtility::WriteStreamingAssetTxt, {"path", "content"})
        .StaticMethod("DeleteDirItems", &FileUtility::DeleteDirItems, {"strPath"})
        .StaticMethod("CreateDirectory", &FileUtility::CreateDirectory, {"path"})
        .StaticMethod("WriteToFile", WriteToFile, {"bytes", "path"})
        .StaticMethod("ReadFromFile", &FileUtility::ReadFromFile, {"filepath"});
}

const lua::BindingRegistrar registrar{"FileUtility", Bind};

}  // namespace
