// FileUtility.UploadFile: the script function, when given, hears (success, localPath, remotePath) on
// the main thread.

#include <string>

#include "media/FileUtility.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/Function.h"

namespace {

void UploadFile(const std::string& localPath, const std::string& remotePath, const std::string& cosAppId,
                const std::string& cosSecretId, const std::string& cosSecretKey, const std::string& cosRegion,
                const std::string& cosBucketName, lua::Function func) {
    FileUtility::UploadCallback callback;
    if (func.IsAlive())
        callback = [func = std::move(func)](bool success, const std::string& local, const std::string& remote) {
            if (func.IsAlive()) func.Call(success, local, remote);
        };
    FileUtility::UploadFile(localPath, remotePath, cosAppId, cosSecretId, cosSecretKey, cosRegion, cosBucketName,
                            std::move(callback));
}

void Bind(lua::Binder& b) {
    b.Class<FileUtility>("FileUtility")
        .StaticMethod("UploadFile", &UploadFile,
                      {"localPath", "remotePath", "cosAppId", "cosSecretId", "cosSecretKey", "cosRegion", "cosBucketName",
                       "func"})
        .Doc("Starts uploading a file to cloud object storage; `func`(success, localPath, remotePath) runs on the "
             "main thread when it has ended. The secret id and key are only used to sign.",
             {{"remotePath", "the object key in the bucket"}, {"cosAppId", "the storage application id"},
              {"cosSecretId", "the secret id signing the request"},
              {"cosSecretKey", "the secret key signing the request"}, {"cosRegion", "the bucket's region"},
              {"cosBucketName", "the bucket"}, {"func", "function(success, localPath, remotePath), or nil"}});
}

const lua::BindingRegistrar registrar{"FileUtility.UploadFile", Bind};

}  // namespace
