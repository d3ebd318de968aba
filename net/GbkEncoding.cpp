#include "net/GbkEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace {

// One conversion descriptor for the length of one conversion.
class Converter {
public:
    Converter(const char* to, const char* from) : _cd(iconv_open(to, from)) {
        if (_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("GBK conversion unavailable: iconv_open(") + to + ", " + from + ")");
    }
    ~Converter() { iconv_close(_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in` into `out`, calling `skip(in, left)` at each sequence the converter refuses; it
    // returns how many input bytes to pass over (at least 1) after appending its replacement to `out`.
    template <class Skip>
    void Run(const char* in, std::size_t left, std::string& out, Skip skip) {
        char buffer[256];
        while (left > 0) {
            char* input = const_cast<char*>(in);
            char* output = buffer;
            std::size_t room = sizeof buffer;
            const std::size_t result = iconv(_cd, &input, &left, &output, &room);
            const int error = errno;
            out.append(buffer, static_cast<std::size_t>(output - buffer));
            in = input;
            if (result != static_cast<std::size_t>(-1)) break;
            if (error == E2BIG) continue;
            // EILSEQ (no mapping or an invalid sequence) or EINVAL (a sequence cut off at the end).
            iconv(_cd, nullptr, nullptr, nullptr, nullptr);
            std::size_t n = skip(in, left);
            in += n;
            left -= n;
        }
        char* output = buffer;
        std::size_t room = sizeof buffer;
        iconv(_cd, nullptr, nullptr, &output, &room);
        out.append(buffer, static_cast<std::size_t>(output - buffer));
    }

private:
    iconv_t _cd;
};

// The length of the UTF-8 sequence starting at `s` (1 when it is not a valid start).
std::size_t Utf8Length(const char* s, std::size_t left) {
    const auto lead = static_cast<unsigned char>(s[0]);
    std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (n > left) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 1;
    return n;
}

}  // namespace

std::vector<std::uint8_t> GbkEncoding::Encode(std::string_view text) {
    std::string out;
    Converter converter("CP936", "UTF-8");
    converter.Run(text.data(), text.size(), out, [&out](const char* at, std::size_t left) {
        out.push_back('?');
        return Utf8Length(at, left);
    });
    return {out.begin(), out.end()};
}

std::string GbkEncoding::Decode(std::span<const std::uint8_t> bytes) {
    std::string out;
    Converter converter("UTF-8", "CP936");
    converter.Run(reinterpret_cast<const char*>(bytes.data()), bytes.size(), out, [&out](const char*, std::size_t) {
        out.push_back('?');
        return std::size_t{1};
    });
    return out;
}
