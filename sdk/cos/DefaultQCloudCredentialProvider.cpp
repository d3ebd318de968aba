#include "sdk/cos/DefaultQCloudCredentialProvider.h"

#include <chrono>

namespace cosxml {

DefaultQCloudCredentialProvider::DefaultQCloudCredentialProvider(std::string secretId, std::string secretKey,
                                                                 std::int64_t keyDurationSeconds)
    : _secretId(std::move(secretId)), _secretKey(std::move(secretKey)), _keyDuration(keyDurationSeconds) {}

QCloudCredentials DefaultQCloudCredentialProvider::GetCredentials() const {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return {_secretId, _secretKey, std::to_string(now) + ";" + std::to_string(now + _keyDuration)};
}

}  // namespace cosxml
