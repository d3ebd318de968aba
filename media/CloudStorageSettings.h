#pragma once
// Where uploads go, as the run's settings say (the application host sets them): the buckets' host
// name suffix (empty: the service's own, "cos.<region>.myqcloud.com"), the address to connect to
// instead (a development store; empty: the bucket's host), and the certificate authorities HTTPS is
// checked against (empty: the system's).

#include <string>

struct CloudStorageSettings {
    std::string endpoint;
    std::string connectAddress;
    std::string caFile;
};
