#include "platform/RealIpService.h"

#include <arpa/inet.h>

#include <cstring>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/web/WebRequest.h"
#include "net/GbkEncoding.h"
#include "script/ScriptBridge.h"

namespace {

const bool registered = engine::ComponentRegistry::Register<RealIpService>();

// The number of characters (code points) of UTF-8 `text`.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

void RealIpService::StartGetRealIp() { StartRoutine(Lookup()); }

std::optional<std::string> RealIpService::CutCandidate(const std::string& page) {
    // The marker's length in bytes: the position is one in the UTF-8 text, not in characters.
    const std::size_t marker = page.find(kMarker);
    if (marker == std::string::npos) return std::nullopt;
    const std::size_t start = marker + std::strlen(kMarker);
    const std::size_t end = page.find(']', start);
    if (end == std::string::npos) return std::nullopt;
    return page.substr(start, end - start);
}

bool RealIpService::IsAddress(const std::string& candidate) {
    if (CharacterCount(candidate) > kMaxAddressCharacters) return false;
    unsigned char address[16];
    return inet_pton(AF_INET, candidate.c_str(), address) == 1 || inet_pton(AF_INET6, candidate.c_str(), address) == 1;
}

engine::Routine RealIpService::Lookup() {
    std::unique_ptr<engine::WebRequest> request;
    try {
        request = engine::WebRequest::Get(engine(), _lookupUrl);
        engine::WebRequestSettings settings = request->GetSettings();
        settings.maxMemoryBody = kMaxPageBytes;
        request->SetSettings(settings);
    } catch (const std::exception&) {
        co_return;  // no usable address for the page: nothing to look up
    }
    co_await request->Send();
    if (request->IsError()) co_return;
    const std::optional<std::string> candidate = CutCandidate(GbkEncoding::Decode(request->Bytes()));
    if (!candidate) co_return;
    if (!IsAddress(*candidate)) {
        _realIp.reset();
        co_return;
    }
    _realIp = *candidate;
    Thistlecombe::ScriptBridge::CallMethod("UserManager", "OnGetRealIpSuccess", {lua::Value(*candidate)});
}
