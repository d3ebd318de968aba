#pragma once
// A small object-storage client for the object API: puts a local file as an object, streamed from the
// file with its Content-MD5, over HTTPS (or HTTP) to "<bucket>-<appId>.<endpoint>/<key>", each request
// signed with the credentials (CosSigner).
//
//   cosxml::CosXmlServer client(config, std::make_shared<cosxml::DefaultQCloudCredentialProvider>(id, key, 600));
//   cosxml::PutObjectRequest request("voices", "2024/a.amr", "/data/voices/a.amr");
//   request.SetSign(now, 600);
//   client.PutObjectAsync(request, onSuccess, onFail);   // one of them runs later, on the client's thread
//
// Asynchronous puts run one after another on the client's own worker thread, where exactly one of
// the two handlers runs when each ends. Destroying the client cancels the put in progress (its failure
// handler hears a Cancelled client error), drops those not started (no handler runs for them) and waits
// for the worker; it must not be destroyed from inside a handler. Nothing of the secret key or the
// Authorization value appears in any error text.

#include <functional>
#include <memory>

#include "sdk/cos/CosClientException.h"
#include "sdk/cos/CosServerException.h"
#include "sdk/cos/CosXmlConfig.h"
#include "sdk/cos/PutObjectRequest.h"
#include "sdk/cos/PutObjectResult.h"
#include "sdk/cos/QCloudCredentialProvider.h"

namespace cosxml {

class CosXmlServer {
public:
    using OnSuccess = std::function<void(const PutObjectResult&)>;
    // Exactly one of the two is set: the client's error or the service's.
    using OnFail = std::function<void(const CosClientException*, const CosServerException*)>;

    CosXmlServer(CosXmlConfig config, std::shared_ptr<const QCloudCredentialProvider> credentials);
    ~CosXmlServer();
    CosXmlServer(const CosXmlServer&) = delete;
    CosXmlServer& operator=(const CosXmlServer&) = delete;

    // Checks the request (a bucket and key, a readable local file) and queues it. Throws
    // CosClientException, queueing nothing, when the check fails.
    void PutObjectAsync(PutObjectRequest request, OnSuccess onSuccess, OnFail onFail);
    // The same on the calling thread: the result, or CosClientException / CosServerException.
    PutObjectResult PutObject(const PutObjectRequest& request);

    // "<bucket>-<appId>" (the bucket as given when it ends in "-<appId>" already).
    std::string FullBucketName(const std::string& bucket) const;
    // The object's address: "https://<bucket>-<appId>.<endpoint>/<key, URL-encoded but for '/'>".
    std::string ObjectUrl(const std::string& bucket, const std::string& key) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace cosxml
