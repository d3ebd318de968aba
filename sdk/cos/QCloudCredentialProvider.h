#pragma once
// Where a client takes the credentials for each request from.

#include "sdk/cos/QCloudCredentials.h"

namespace cosxml {

class QCloudCredentialProvider {
public:
    virtual ~QCloudCredentialProvider() = default;
    // The credentials for a request signed now. Safe from any thread.
    virtual QCloudCredentials GetCredentials() const = 0;
};

}  // namespace cosxml
