#pragma once
// The request signature of the object API, "q-sign-algorithm=sha1":
//
//   KeyTime       "<start>;<end>", seconds since 1970
//   SignKey       HMAC-SHA1(SecretKey, KeyTime), lower-case hex
//   lists         each header and query parameter: name URL-encoded then lower-cased, value
//                 URL-encoded; sorted by name; the names joined by ";" (HeaderList, UrlParamList)
//                 and the name=value pairs by "&" (HttpHeaders, HttpParameters)
//   HttpString    lower-case method "\n" path "\n" HttpParameters "\n" HttpHeaders "\n"
//   StringToSign  "sha1\n" KeyTime "\n" SHA1(HttpString) in hex "\n"
//   Signature     HMAC-SHA1(SignKey, StringToSign), lower-case hex
//   Authorization q-sign-algorithm=sha1&q-ak=<SecretId>&q-sign-time=<KeyTime>&q-key-time=<KeyTime>
//                 &q-header-list=<HeaderList>&q-url-param-list=<UrlParamList>&q-signature=<Signature>
//
// The sign time (q-sign-time) is the request's validity and the key time (q-key-time) the key's; the
// key time makes the SignKey, the sign time goes into the StringToSign. URL encoding leaves only
// A-Z a-z 0-9 - _ . ~ as they are and writes every other byte as %XX (upper-case hex). Stateless;
// safe from any thread.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cosxml {

class CosSigner {
public:
    using Items = std::vector<std::pair<std::string, std::string>>;

    CosSigner() = delete;

    struct Canonical {
        std::string names;  // "content-length;host"
        std::string pairs;  // "content-length=5&host=..."
    };

    static std::string UrlEncode(std::string_view text);
    static std::string Sha1Hex(std::string_view data);
    static std::string HmacSha1Hex(std::string_view key, std::string_view data);

    static Canonical CanonicalList(const Items& items);
    static std::string HttpString(std::string_view method, std::string_view path, const Canonical& parameters,
                                  const Canonical& headers);
    static std::string StringToSign(std::string_view signTime, std::string_view httpString);
    static std::string Signature(std::string_view secretKey, std::string_view keyTime, std::string_view signTime,
                                 std::string_view httpString);
    // The whole Authorization value for a request.
    static std::string Authorization(std::string_view secretId, std::string_view secretKey, std::string_view keyTime,
                                     std::string_view signTime, std::string_view method, std::string_view path,
                                     const Items& parameters, const Items& headers);
};

}  // namespace cosxml
