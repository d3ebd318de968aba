#include "util/StringUtility.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <fcntl.h>
#include <sys/stat.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <pcre2.h>
#include <unicode/coll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <unordered_set>

#include "engine/io/Md5Stream.h"
#include "util/detail/IcuSupport.h"

namespace {

// Files are read in slices of this size: large enough to keep system calls rare, small enough to stay
// in the processor's cache while they are digested.
constexpr std::size_t FILE_READ_SIZE = 256 * 1024;

struct EvpCipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
struct Pcre2CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct Pcre2MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return _fd; }

private:
    int _fd;
};

std::string Md5Hex(const void* data, std::size_t size) { return engine::Md5Stream::Of(data, size); }

std::string CheckedRange(std::size_t size, std::int32_t offset, std::int32_t count) {
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) > size ||
        static_cast<std::size_t>(count) > size - static_cast<std::size_t>(offset)) {
        return "GetMd5Value: " + std::to_string(count) + " bytes from offset " + std::to_string(offset) +
               " are not inside " + std::to_string(size) + " bytes";
    }
    return {};
}

std::string SystemMessage(int error) { return std::error_code(error, std::generic_category()).message(); }

[[noreturn]] void ThrowFileError(const std::string& cause) {
    throw std::runtime_error("md5file() fail, error:" + cause);
}

// Standard Base64 with "=" padding and no line breaks.
std::string Base64Encode(std::string_view bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* out = text.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, out += 4) {
        const std::uint32_t n =
            static_cast<std::uint32_t>(in[i]) << 16 | static_cast<std::uint32_t>(in[i + 1]) << 8 | in[i + 2];
        out[0] = alphabet[n >> 18];
        out[1] = alphabet[n >> 12 & 63];
        out[2] = alphabet[n >> 6 & 63];
        out[3] = alphabet[n & 63];
    }
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        std::uint32_t n = static_cast<std::uint32_t>(in[i]) << 16;
        if (rest == 2) n |= static_cast<std::uint32_t>(in[i + 1]) << 8;
        out[0] = alphabet[n >> 18];
        out[1] = alphabet[n >> 12 & 63];
        if (rest == 2) out[2] = alphabet[n >> 6 & 63];
    }
    return text;
}

constexpr std::array<std::int8_t, 256> BASE64_DIGITS = [] {
    std::array<std::int8_t, 256> digits{};
    digits.fill(-1);
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        digits[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return digits;
}();

// Strict standard Base64; white space between the characters is skipped.
std::string Base64Decode(std::string_view text) {
    std::string symbols(text.size(), '\0');
    std::size_t kept = 0;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') symbols[kept++] = c;
    }
    symbols.resize(kept);
    if (symbols.size() % 4 != 0)
        throw std::invalid_argument("input is not Base64: its length is not a multiple of 4");
    std::size_t padding = 0;
    while (padding < 2 && padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') ++padding;
    const std::size_t dataSymbols = symbols.size() - padding;
    std::string bytes(dataSymbols * 3 / 4, '\0');
    char* out = bytes.data();
    std::uint32_t accumulator = 0;
    for (std::size_t i = 0; i < dataSymbols; ++i) {
        const int digit = BASE64_DIGITS[static_cast<unsigned char>(symbols[i])];
        if (digit < 0) throw std::invalid_argument("input is not Base64: unexpected character");
        accumulator = accumulator << 6 | static_cast<std::uint32_t>(digit);
        if (i % 4 == 3) {
            *out++ = static_cast<char>(accumulator >> 16 & 0xFF);
            *out++ = static_cast<char>(accumulator >> 8 & 0xFF);
            *out++ = static_cast<char>(accumulator & 0xFF);
            accumulator = 0;
        }
    }
    if (padding == 1) {
        *out++ = static_cast<char>(accumulator >> 10 & 0xFF);
        *out++ = static_cast<char>(accumulator >> 2 & 0xFF);
    } else if (padding == 2) {
        *out++ = static_cast<char>(accumulator >> 4 & 0xFF);
    }
    return bytes;
}

const EVP_CIPHER* AesEcb(std::size_t keyBytes) {
    static EVP_CIPHER* const aes128 = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
    static EVP_CIPHER* const aes192 = EVP_CIPHER_fetch(nullptr, "AES-192-ECB", nullptr);
    static EVP_CIPHER* const aes256 = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
    if (keyBytes != 16 && keyBytes != 24 && keyBytes != 32) {
        throw std::invalid_argument("the key must be 16, 24 or 32 bytes long, not " +
                                    std::to_string(keyBytes));
    }
    const EVP_CIPHER* cipher = keyBytes == 16 ? aes128 : keyBytes == 24 ? aes192 : aes256;
    if (!cipher) throw std::runtime_error("AES-ECB is not available from the cryptography library");
    return cipher;
}

std::string OpenSslError(const char* what) {
    std::string text = what;
    if (const unsigned long code = ERR_get_error(); code != 0) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        text += ": ";
        text += buffer;
    }
    ERR_clear_error();
    return text;
}

std::string AesEcbRun(bool encrypt, std::string_view input, const std::string& key) {
    const EVP_CIPHER* cipher = AesEcb(key.size());
    std::unique_ptr<EVP_CIPHER_CTX, EvpCipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw std::runtime_error(OpenSslError("cipher context allocation failed"));
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex2(ctx.get(), cipher, keyBytes, nullptr, encrypt ? 1 : 0, nullptr) != 1) {
        throw std::runtime_error(OpenSslError("cipher set-up failed"));
    }
    // Large inputs go through in slices, since the library counts lengths in int.
    constexpr std::size_t slice = 1 << 20;
    std::string output(input.size() + 2 * 16, '\0');
    std::size_t written = 0;
    for (std::size_t pos = 0; pos < input.size(); pos += slice) {
        const std::size_t part = std::min(slice, input.size() - pos);
        int outLength = 0;
        if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(output.data() + written), &outLength,
                             reinterpret_cast<const unsigned char*>(input.data() + pos),
                             static_cast<int>(part)) != 1) {
            throw std::runtime_error(OpenSslError("cipher failed"));
        }
        written += static_cast<std::size_t>(outLength);
    }
    int finalLength = 0;
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(output.data() + written),
                           &finalLength) != 1) {
        throw std::runtime_error(OpenSslError(encrypt ? "cipher failed" : "bad padding after decryption"));
    }
    output.resize(written + static_cast<std::size_t>(finalLength));
    return output;
}

void ReportCipherFailure(const char* operation, const std::exception& error) {
    std::cout << operation << " failed: " << error.what() << std::endl;
}

}  // namespace

StringUtility::QueryParameters StringUtility::ParseQueryString(const std::string& url) {
    std::string_view rest = url;
    if (const auto question = rest.find('?'); question != std::string_view::npos)
        rest.remove_prefix(question + 1);
    QueryParameters parameters;
    std::unordered_set<std::string_view> names;
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t end = std::min(rest.find('&', start), rest.size());
        const std::string_view piece = rest.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        std::string_view parts[2];
        std::size_t found = 0;
        for (std::size_t from = 0; from <= piece.size() && found < 2;) {
            const std::size_t to = std::min(piece.find('=', from), piece.size());
            if (to > from) parts[found++] = piece.substr(from, to - from);
            from = to + 1;
        }
        if (found < 2) {
            throw std::invalid_argument("ParseQueryString: parameter without a name or a value: \"" +
                                        std::string(piece) + "\"");
        }
        if (!names.insert(parts[0]).second) {
            throw std::invalid_argument("ParseQueryString: parameter given twice: \"" +
                                        std::string(parts[0]) + "\"");
        }
        parameters.emplace_back(std::string(parts[0]), std::string(parts[1]));
    }
    return parameters;
}

std::string StringUtility::GetMd5Value(const std::string& input) {
    return Md5Hex(input.data(), input.size());
}

std::string StringUtility::GetMd5Value(const std::vector<std::uint8_t>& origin, std::int32_t offset,
                                       std::int32_t count) {
    if (auto error = CheckedRange(origin.size(), offset, count); !error.empty())
        throw std::out_of_range(error);
    return Md5Hex(origin.data() + offset, static_cast<std::size_t>(count));
}

std::string StringUtility::GetMd5Value(const std::string& origin, std::int32_t offset, std::int32_t count) {
    if (auto error = CheckedRange(origin.size(), offset, count); !error.empty())
        throw std::out_of_range(error);
    return Md5Hex(origin.data() + offset, static_cast<std::size_t>(count));
}

std::string StringUtility::GetFileMd5(const std::string& file, const std::function<bool()>& stop) {
    if (file.find('\0') != std::string::npos) ThrowFileError("the path contains a NUL character");
    // Without blocking: a FIFO opened for reading would wait for a writer.
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) ThrowFileError(SystemMessage(errno) + ": " + file);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) ThrowFileError(SystemMessage(errno) + ": " + file);
    if (S_ISDIR(info.st_mode)) ThrowFileError(SystemMessage(EISDIR) + ": " + file);
    // A device or a pipe may never end (/dev/zero): only files have a digest.
    if (!S_ISREG(info.st_mode)) ThrowFileError("not a regular file: " + file);
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

    // The digest's own failures ("MD5 set-up failed", "MD5 digest failed") are file failures here.
    const auto digesting = [](auto&& step) {
        try {
            return step();
        } catch (const std::runtime_error& e) {
            ThrowFileError(e.what());
        }
    };
    auto md5 = digesting([] { return std::make_unique<engine::Md5Stream>(); });
    // One buffer per thread, reused from call to call.
    thread_local const std::unique_ptr<unsigned char[]> buffer(new unsigned char[FILE_READ_SIZE]);
    std::uint64_t done = 0;
    for (;;) {
        // Checked every 16 MiB: a few milliseconds of reading at most between two looks.
        if (stop && done % (std::uint64_t{16} << 20) == 0 && done > 0 && stop())
            ThrowFileError("stopped after " + std::to_string(done) + " bytes: " + file);
        const ssize_t got = ::read(fd.get(), buffer.get(), FILE_READ_SIZE);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowFileError(SystemMessage(errno) + ": " + file);
        }
        digesting([&] { md5->Update(buffer.get(), static_cast<std::size_t>(got)); });
        done += static_cast<std::uint64_t>(got);
    }
    return digesting([&] { return md5->Finish(); });
}

std::string StringUtility::GetSign(const std::map<std::string, ParamValue>& paramsDic,
                                   const std::string& AppSecret) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(detail::CultureLocale(), status));
    if (U_FAILURE(status) || !collator) {
        throw std::runtime_error(std::string("GetSign: no collation for the culture: ") +
                                 u_errorName(status));
    }
    struct Entry {
        icu::UnicodeString key;
        const std::string* name;
        const ParamValue* value;
    };
    std::vector<Entry> entries;
    entries.reserve(paramsDic.size());
    for (const auto& [name, value] : paramsDic)
        entries.push_back({icu::UnicodeString::fromUTF8(name), &name, &value});
    // Names the collation counts as equal keep the byte order of the map, so the order is total.
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        UErrorCode compareStatus = U_ZERO_ERROR;
        return collator->compare(a.key, b.key, compareStatus) == UCOL_LESS;
    });
    std::string text = AppSecret;
    for (const auto& entry : entries) {
        text += *entry.name;
        text += entry.value->ToString();
    }
    text += AppSecret;
    return GetMd5Value(text);
}

bool StringUtility::IsMatch(const std::string& inputStr, const std::string& patternStr) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    const std::unique_ptr<pcre2_code, Pcre2CodeDeleter> code(pcre2_compile(
        reinterpret_cast<PCRE2_SPTR>(patternStr.data()), patternStr.size(),
        PCRE2_CASELESS | PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &errorCode, &errorOffset, nullptr));
    if (!code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(errorCode, message, sizeof message);
        throw std::invalid_argument("IsMatch: invalid pattern at offset " + std::to_string(errorOffset) +
                                    ": " + reinterpret_cast<const char*>(message));
    }
    const std::unique_ptr<pcre2_match_data, Pcre2MatchDataDeleter> match(
        pcre2_match_data_create_from_pattern(code.get(), nullptr));
    if (!match) throw std::runtime_error("IsMatch: out of memory");
    const int result = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(inputStr.data()), inputStr.size(),
                                   0, 0, match.get(), nullptr);
    if (result >= 0) return true;
    if (result == PCRE2_ERROR_NOMATCH) return false;
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(result, message, sizeof message);
    throw std::runtime_error(std::string("IsMatch: matching failed: ") +
                             reinterpret_cast<const char*>(message));
}

std::optional<std::string> StringUtility::AesEncrypt(const std::optional<std::string>& str,
                                                     const std::string& key) {
    if (!str || str->empty()) return std::nullopt;
    try {
        return Base64Encode(AesEcbRun(true, *str, key));
    } catch (const std::exception& error) {
        ReportCipherFailure("AesEncrypt", error);
        return std::nullopt;
    }
}

std::optional<std::string> StringUtility::AesDecrypt(const std::optional<std::string>& str,
                                                     const std::string& key) {
    if (!str || str->empty()) return std::nullopt;
    try {
        const std::string cipherText = Base64Decode(*str);
        if (cipherText.size() % 16 != 0) {
            throw std::invalid_argument("the ciphertext is " + std::to_string(cipherText.size()) +
                                        " bytes, not a multiple of 16");
        }
        return AesEcbRun(false, cipherText, key);
    } catch (const std::exception& error) {
        ReportCipherFailure("AesDecrypt", error);
        return std::nullopt;
    }
}
