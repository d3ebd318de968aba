#pragma once
// A failure on the client's side: a bad request or local file, a connection that failed or timed out,
// an answer that could not be read. Its text never holds the secret key or the signature.

#include <stdexcept>
#include <string>

namespace cosxml {

class CosClientException : public std::runtime_error {
public:
    enum class Code { InvalidArgument, LocalFile, Network, Timeout, Cancelled, BadResponse };

    CosClientException(Code code, const std::string& message)
        : std::runtime_error("CosClientException(" + std::string(CodeName(code)) + "): " + message), _code(code) {}

    Code errorCode() const { return _code; }
    static const char* CodeName(Code code);

private:
    Code _code;
};

}  // namespace cosxml
