#pragma once
// Text helpers shared by the host and the scripts: query strings of links, MD5 digests in lower-case
// hexadecimal, the request signature of the game's web services, a case-insensitive regular-expression
// test and AES for short texts. Stateless; callable from any thread.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "util/ParamValue.h"

class StringUtility {
public:
    StringUtility() = delete;

    // Name and value pairs in the order of the link.
    using QueryParameters = std::vector<std::pair<std::string, std::string>>;

    // The "name=value" pieces after the first "?" (or of the whole text), split at "&", empty pieces
    // dropped, taken as they are. Throws std::invalid_argument, returning nothing, for a piece without
    // both a name and a value and for a name given twice.
    static QueryParameters ParseQueryString(const std::string& url);

    // MD5 of the bytes of a text (UTF-8 for script texts).
    static std::string GetMd5Value(const std::string& input);
    // MD5 of `count` bytes from `offset`; throws std::out_of_range when they are not inside the bytes.
    static std::string GetMd5Value(const std::vector<std::uint8_t>& origin, std::int32_t offset,
                                   std::int32_t count);
    static std::string GetMd5Value(const std::string& origin, std::int32_t offset, std::int32_t count);
    // MD5 of a file's content, read as a stream in constant memory. The file is opened for reading only.
    // Throws std::runtime_error("md5file() fail, error:" + cause) when it cannot be opened or read, or
    // is not a regular file (a device such as /dev/zero, a pipe, a folder). A long read asks `stop`
    // every 16 MiB and ends with that error ("stopped after N bytes") once it says true.
    static std::string GetFileMd5(const std::string& file, const std::function<bool()>& stop = {});

    // MD5 of AppSecret, each name in the culture's collation order followed by its value's text form,
    // and AppSecret again, all joined without separators.
    static std::string GetSign(const std::map<std::string, ParamValue>& paramsDic,
                               const std::string& AppSecret);

    // Whether the pattern matches anywhere in the text, ignoring case (UTF-8, Unicode classes). Throws
    // std::invalid_argument with the regular-expression library's message for an invalid pattern.
    static bool IsMatch(const std::string& inputStr, const std::string& patternStr);

    // AES-ECB with PKCS #7 padding; the key's length (16, 24 or 32 bytes) picks AES-128, -192 or -256.
    // Ciphertext travels as standard Base64. Absent or empty input gives absent; any failure is
    // written to standard output and gives absent. Decrypted bytes are returned as they are.
    static std::optional<std::string> AesEncrypt(const std::optional<std::string>& str,
                                                 const std::string& key);
    static std::optional<std::string> AesDecrypt(const std::optional<std::string>& str,
                                                 const std::string& key);
};
