#include "app/AppConst.h"

#include <stdexcept>

#include "app/ManifestSignature.h"
#include "engine/core/Application.h"

#ifndef THISTLE_AB_ENCRYPT_KEY
#error "THISTLE_AB_ENCRYPT_KEY must be defined by the build"
#endif

namespace Thistlecombe {

const std::string AppConst::ABEncryptKey = THISTLE_AB_ENCRYPT_KEY;

namespace {
std::string checkUrl = "http://127.0.0.1:8080/StreamingAssets/";
std::string updateUrl = "http://127.0.0.1:8080/StreamingAssets/";
std::chrono::milliseconds scriptCallBudget{10000};
std::string manifestPublicKey;

template <class Bytes>
void Scramble(Bytes& data) {
    const std::string& key = AppConst::ABEncryptKey;
    const std::size_t n = key.size();
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<typename Bytes::value_type>(static_cast<std::uint8_t>(data[i]) ^
                                                          static_cast<std::uint8_t>(key[i % n]));
}
}  // namespace

std::string AppConst::CheckWebUrl() { return checkUrl; }
std::string AppConst::UpdateWebUrl() { return updateUrl; }

void AppConst::SetServerUrls(std::string checkWebUrl, std::string updateWebUrl) {
    checkUrl = std::move(checkWebUrl);
    updateUrl = std::move(updateWebUrl);
}

std::string AppConst::ManifestPublicKey() { return manifestPublicKey; }

void AppConst::SetManifestPublicKey(std::string publicKeyHex) {
    if (!publicKeyHex.empty() && !ManifestSignature::IsValidKey(publicKeyHex))
        throw std::invalid_argument("the manifest public key must be 64 hexadecimal digits (a raw Ed25519 key)");
    manifestPublicKey = std::move(publicKeyHex);
}

std::chrono::milliseconds AppConst::ScriptCallBudget() { return scriptCallBudget; }
void AppConst::SetScriptCallBudget(std::chrono::milliseconds budget) {
    scriptCallBudget = budget < std::chrono::milliseconds::zero() ? std::chrono::milliseconds::zero() : budget;
}

std::vector<std::uint8_t>* AppConst::DecryptBundle(std::vector<std::uint8_t>* data) {
    if (!data) return nullptr;
    Scramble(*data);
    return data;
}

void AppConst::DecryptBundle(std::string& data) { Scramble(data); }

std::string AppConst::FrameworkRoot() { return engine::Application::dataPath() + "/Thistlecombe"; }

}  // namespace Thistlecombe
