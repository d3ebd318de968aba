#pragma once
// The service's refusal: the HTTP status and the XML error document's code, message, resource and
// request id ("SignatureDoesNotMatch", "NoSuchBucket", ...).

#include <stdexcept>
#include <string>

namespace cosxml {

class CosServerException : public std::runtime_error {
public:
    CosServerException(int statusCode, std::string errorCode, std::string errorMessage, std::string resource,
                       std::string requestId);

    int statusCode() const { return _statusCode; }
    const std::string& errorCode() const { return _errorCode; }
    const std::string& errorMessage() const { return _errorMessage; }
    const std::string& resource() const { return _resource; }
    const std::string& requestId() const { return _requestId; }
    // Every field on one line: "{StatusCode:403, ErrorCode:..., ErrorMessage:..., Resource:..., RequestId:...}".
    std::string GetInfo() const;

private:
    int _statusCode;
    std::string _errorCode;
    std::string _errorMessage;
    std::string _resource;
    std::string _requestId;
};

}  // namespace cosxml
