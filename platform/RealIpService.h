#pragma once
// Looks up the device's public IP address on a lookup page and hands it to the scripts as
// "UserManager"."OnGetRealIpSuccess". A component the application host adds to its own object (with
// the page's address from the run's settings); scripts reach it with LuaHelper.GetRealIpService.
//
// The page is fetched with a GET (http or https) and read as GBK text; the address is what stands
// between the marker "您的IP地址是：[" and the next "]". A page that cannot be fetched, is larger than
// kMaxPageBytes, or lacks the marker or the "]" changes nothing and reports nothing. A candidate of 21
// characters or more, or one that is no IPv4 or IPv6 address, means the page changed its layout: the
// address is cleared and nothing is reported. Main thread.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"

class RealIpService : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("RealIpService")

    static constexpr const char* kMarker = "您的IP地址是：[";
    static constexpr std::size_t kMaxAddressCharacters = 20;
    static constexpr std::uint64_t kMaxPageBytes = 64 * 1024;

    // The lookup page's address; none: each lookup ends at once.
    explicit RealIpService(std::string lookupUrl = {}) : _lookupUrl(std::move(lookupUrl)) {}

    // Starts one lookup.
    void StartGetRealIp();
    bool IsRealIpAvailable() const { return _realIp && !_realIp->empty(); }
    const std::optional<std::string>& GetRealIp() const { return _realIp; }
    const std::string& LookupUrl() const { return _lookupUrl; }

    // What a lookup page's text (UTF-8) yields: the candidate between the marker and the next "]", or
    // none when either is missing.
    static std::optional<std::string> CutCandidate(const std::string& page);
    // Whether `candidate` is an address: at most kMaxAddressCharacters characters, IPv4 or IPv6.
    static bool IsAddress(const std::string& candidate);

private:
    engine::Routine Lookup();

    std::string _lookupUrl;
    std::optional<std::string> _realIp;
};
