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
RunSettings& Current() {
    static RunSettings settings;
    return settings;
}

template <class Bytes>
void Scramble(Bytes& data) {
    const std::string& key = AppConst::ABEncryptKey;
    const std::size_t n = key.size();
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<typename Bytes::value_type>(static_cast<std::uint8_t>(data[i]) ^
                                                          static_cast<std::uint8_t>(key[i % n]));
}
}  // namespace

const RunSettings& AppConst::Settings() { return Current(); }

void AppConst::Apply(RunSettings settings) {
    if (!settings.manifestPublicKey.empty() && !ManifestSignature::IsValidKey(settings.manifestPublicKey))
        throw std::invalid_argument("the manifest public key must be 64 hexadecimal digits (a raw Ed25519 key)");
    if (settings.scriptCallBudget < std::chrono::milliseconds::zero()) settings.scriptCallBudget = {};
    Current() = std::move(settings);
}

std::vector<std::uint8_t>* AppConst::DecryptBundle(std::vector<std::uint8_t>* data) {
    if (!data) return nullptr;
    Scramble(*data);
    return data;
}

void AppConst::DecryptBundle(std::string& data) { Scramble(data); }

std::string AppConst::FrameworkRoot() { return engine::Application::dataPath() + "/Thistlecombe"; }

}  // namespace Thistlecombe
