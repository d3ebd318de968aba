#pragma once
// What the service answered to a put: the HTTP status, the object's entity tag (its MD5 in quotes) and
// the request id.

#include <string>

namespace cosxml {

struct PutObjectResult {
    int httpCode = 0;
    std::string eTag;
    std::string requestId;
};

}  // namespace cosxml
