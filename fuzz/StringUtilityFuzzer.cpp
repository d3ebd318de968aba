// Feeds text to the parsers of StringUtility; the first byte picks one:
//
//   0: ParseQueryString: the parameters it returns must have names and values, no "&", no name twice;
//   1: AesDecrypt of the text as Base64, and AesEncrypt then AesDecrypt, which must give the text back;
//   2: IsMatch with the text up to the first NUL as the pattern and the rest as the subject;
//   3: GetMd5Value over a range taken from the next eight bytes.
//
// The documented exceptions are expected; anything else, a crash or a sanitizer report is a finding.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

#include "util/StringUtility.h"

namespace {

const std::string kKey = "0123456789abcdef";

void QueryString(const std::string& text) {
    try {
        const auto parameters = StringUtility::ParseQueryString(text);
        std::set<std::string> names;
        for (auto& [name, value] : parameters) {
            if (name.empty() || value.empty() || name.find('&') != std::string::npos ||
                value.find('&') != std::string::npos || !names.insert(name).second)
                __builtin_trap();
        }
    } catch (const std::invalid_argument&) {
    }
}

void Aes(const std::string& text) {
    (void)StringUtility::AesDecrypt(text, kKey);
    if (text.empty()) return;
    const auto sealed = StringUtility::AesEncrypt(text, kKey);
    if (!sealed || StringUtility::AesDecrypt(sealed, kKey) != text) __builtin_trap();
}

void Match(const std::string& text) {
    const std::size_t split = text.find('\0');
    const std::string pattern = text.substr(0, split);
    const std::string subject = split == std::string::npos ? std::string() : text.substr(split + 1);
    try {
        (void)StringUtility::IsMatch(subject, pattern);
    } catch (const std::invalid_argument&) {  // the pattern is invalid
    } catch (const std::runtime_error&) {     // the match gave up (a limit of the library)
    }
}

void Md5(const std::string& text) {
    if (text.size() < 8) return;
    std::int32_t offset = 0, count = 0;
    std::memcpy(&offset, text.data(), 4);
    std::memcpy(&count, text.data() + 4, 4);
    const std::string rest = text.substr(8);
    try {
        if (StringUtility::GetMd5Value(rest, offset, count).size() != 32) __builtin_trap();
    } catch (const std::out_of_range&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0: QueryString(text); break;
        case 1: Aes(text); break;
        case 2: Match(text); break;
        default: Md5(text); break;
    }
    return 0;
}
