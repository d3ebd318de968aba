#include "sdk/cos/CosClientException.h"
#include "sdk/cos/CosServerException.h"

namespace cosxml {

const char* CosClientException::CodeName(Code code) {
    switch (code) {
        case Code::InvalidArgument: return "InvalidArgument";
        case Code::LocalFile: return "LocalFile";
        case Code::Network: return "Network";
        case Code::Timeout: return "Timeout";
        case Code::Cancelled: return "Cancelled";
        case Code::BadResponse: return "BadResponse";
    }
    return "Unknown";
}

CosServerException::CosServerException(int statusCode, std::string errorCode, std::string errorMessage,
                                       std::string resource, std::string requestId)
    : std::runtime_error("CosServerException(" + std::to_string(statusCode) + " " + errorCode + "): " + errorMessage),
      _statusCode(statusCode),
      _errorCode(std::move(errorCode)),
      _errorMessage(std::move(errorMessage)),
      _resource(std::move(resource)),
      _requestId(std::move(requestId)) {}

std::string CosServerException::GetInfo() const {
    return "{StatusCode:" + std::to_string(_statusCode) + ", ErrorCode:" + _errorCode + ", ErrorMessage:" +
           _errorMessage + ", Resource:" + _resource + ", RequestId:" + _requestId + "}";
}

}  // namespace cosxml
