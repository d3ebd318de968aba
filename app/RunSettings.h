#pragma once
// The settings of one run of the host, process-wide: what the command line, the settings file or a
// test chose. AppConst keeps the one current value (AppConst::Settings, AppConst::Apply); a test that
// changes it does so through a ScopedRunSettings, which puts the earlier value back.

#include <chrono>
#include <string>
#include <vector>

namespace Thistlecombe {

struct RunSettings {
    // Online update: the hall is compared with the check server's manifest and brought up to date; a
    // data folder with a manifest is not extracted again. Off (local update): no check and no
    // download, and the packaged hall is extracted again whenever its manifest differs.
    bool updateMode = true;
    // Assets come from asset bundles: the hall's start-up loads its bundle manifest first (off for a
    // development hall without one).
    bool assetBundleMode = true;
    // The check server's and the resource server's base URLs, each ending in "StreamingAssets/".
    std::string checkWebUrl = "http://127.0.0.1:8080/StreamingAssets/";
    std::string updateWebUrl = "http://127.0.0.1:8080/StreamingAssets/";
    // The Ed25519 public key that signs the manifests (64 hexadecimal digits, the raw 32-byte key).
    // When set, the check also fetches files.txt.sig beside files.txt and refuses a manifest whose
    // signature is missing or wrong. Empty: manifests are not signed.
    std::string manifestPublicKey;
    // The longest one call from the host into the scripts may run before it is interrupted with a
    // script error naming it; zero means no limit.
    std::chrono::milliseconds scriptCallBudget{10000};
    // The most memory the scripts may hold while one call from the host runs before it is interrupted
    // with a script error naming it; zero means no limit.
    std::size_t scriptMemoryBudget = std::size_t{1} << 30;
    // The public-IP lookup page (http or https), a GBK page whose text frames the address between
    // "您的IP地址是：[" and "]". The dev resource server serves one at "/ip".
    std::string realIpUrl = "http://127.0.0.1:8080/ip";
    // Where uploads go (FileUtility.UploadFile): the buckets' host name suffix ("{region}" stands for
    // the region; empty: the service's own), the "host:port" to connect to instead of the bucket's
    // host (the dev object store; empty: none), and the PEM file of the certificate authorities
    // HTTPS is checked against (empty: the system's).
    std::string objectStoreEndpoint;
    std::string objectStoreAddress;
    std::string objectStoreCaFile;
    // The voice store of voice messages ("http://127.0.0.1:8090", no trailing "/"; the dev one is
    // `thistle-devserver voices`), the only place voice files are uploaded to and downloaded from, and
    // the PEM file of the certificate authorities its HTTPS is checked against (empty: the system's).
    std::string voiceServiceUrl;
    std::string voiceServiceCaFile;
    // Development: run the loose scripts of these folders (searched in order) instead of the script
    // bundles. Empty: the bundles.
    std::vector<std::string> looseScriptFolders;
};

}  // namespace Thistlecombe
