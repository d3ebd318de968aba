#pragma once
// How an object-storage client reaches the service: the account (application id) and region, HTTPS,
// time-outs, which certificate authorities it trusts, and where the buckets live. A bucket is reached at
// "<bucket>-<appId>.<endpoint>", the endpoint being "cos.<region>.myqcloud.com" unless set; a
// development store is reached by naming the address to connect to instead of the endpoint's own
// (connectAddress), so the request, its Host header and its signature stay what the service expects.

#include <string>

namespace cosxml {

struct CosXmlConfig {
    std::string appId;
    std::string region;
    bool isHttps = true;
    int connectionTimeoutMs = 45000;
    // A transfer that moves no byte for this long fails.
    int readWriteTimeoutMs = 45000;
    // A PEM file of the certificate authorities https is checked against; empty: the system's.
    std::string caFile;
    // The host name suffix of the buckets; empty: "cos.<region>.myqcloud.com". "{region}" in it is
    // replaced by the region.
    std::string endpoint;
    // "host:port" to connect to instead of resolving the bucket's host (a development store); empty:
    // the bucket's host itself.
    std::string connectAddress;

    // The endpoint with the region put in.
    std::string Endpoint() const;
};

}  // namespace cosxml
