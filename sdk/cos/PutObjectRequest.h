#pragma once
// One object to put: the bucket, the object key and the local file it is read from, with the time its
// signature is valid and any further headers (Content-Type, x-cos-meta-...).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cosxml {

class PutObjectRequest {
public:
    PutObjectRequest(std::string bucket, std::string key, std::string srcPath)
        : _bucket(std::move(bucket)), _key(std::move(key)), _srcPath(std::move(srcPath)) {}

    // The signature is valid from `signStartTimeSecond` (seconds since 1970) for `durationSecond`. Unset:
    // for as long as the credentials' key.
    void SetSign(std::int64_t signStartTimeSecond, std::int64_t durationSecond) {
        _signTime = std::to_string(signStartTimeSecond) + ";" + std::to_string(signStartTimeSecond + durationSecond);
    }
    // A header sent, and signed, with the request; Content-Type defaults to application/octet-stream.
    void SetRequestHeader(std::string name, std::string value) { _headers.emplace_back(std::move(name), std::move(value)); }

    const std::string& bucket() const { return _bucket; }
    const std::string& key() const { return _key; }
    const std::string& srcPath() const { return _srcPath; }
    const std::optional<std::string>& signTime() const { return _signTime; }
    const std::vector<std::pair<std::string, std::string>>& headers() const { return _headers; }

private:
    std::string _bucket;
    std::string _key;
    std::string _srcPath;
    std::optional<std::string> _signTime;
    std::vector<std::pair<std::string, std::string>> _headers;
};

}  // namespace cosxml
