#pragma once
// The credentials one request is signed with: the secret id (sent), the secret key (never sent, never
// logged) and the key's validity as "<start>;<end>" in seconds since 1970 (the key time).

#include <string>

namespace cosxml {

struct QCloudCredentials {
    std::string secretId;
    std::string secretKey;
    std::string keyTime;
};

}  // namespace cosxml
