#pragma once
// A permanent secret id and key, each request's key valid from now for `keyDurationSeconds`.

#include <cstdint>
#include <string>

#include "sdk/cos/QCloudCredentialProvider.h"

namespace cosxml {

class DefaultQCloudCredentialProvider : public QCloudCredentialProvider {
public:
    DefaultQCloudCredentialProvider(std::string secretId, std::string secretKey, std::int64_t keyDurationSeconds);

    QCloudCredentials GetCredentials() const override;

private:
    std::string _secretId;
    std::string _secretKey;
    std::int64_t _keyDuration;
};

}  // namespace cosxml
