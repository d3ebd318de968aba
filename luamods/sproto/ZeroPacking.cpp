#include "luamods/sproto/ZeroPacking.h"

#include <cstring>

namespace sproto {

namespace {

constexpr std::size_t kMaxRunWords = 256;

// The word at `index`, padded with zeros past the end of the input.
void LoadWord(const std::uint8_t* src, std::size_t size, std::size_t index, std::uint8_t word[8]) {
    const std::size_t at = index * 8;
    const std::size_t n = size - at < 8 ? size - at : 8;
    std::memcpy(word, src + at, n);
    std::memset(word + n, 0, 8 - n);
}

int NonZero(const std::uint8_t word[8]) {
    int n = 0;
    for (int i = 0; i < 8; ++i) n += word[i] != 0;
    return n;
}

}  // namespace

std::size_t ZeroPacking::PackedBound(std::size_t size) {
    const std::size_t words = (size + 7) / 8;
    return words * 10 + 2;  // a word never takes more than its 8 bytes and a run header
}

std::size_t ZeroPacking::Pack(const std::uint8_t* src, std::size_t size, std::uint8_t* dst) {
    const std::size_t words = (size + 7) / 8;
    std::uint8_t* out = dst;
    std::size_t i = 0;
    std::uint8_t word[8];
    while (i < words) {
        LoadWord(src, size, i, word);
        if (NonZero(word) == 8) {
            // A run: this word, then every following word with at most two zeros, up to 256 words.
            std::uint8_t* head = out;
            out += 2;
            std::size_t count = 0;
            do {
                std::memcpy(out, word, 8);
                out += 8;
                ++count;
                ++i;
                if (i == words || count == kMaxRunWords) break;
                LoadWord(src, size, i, word);
            } while (NonZero(word) >= 6);
            head[0] = 0xff;
            head[1] = static_cast<std::uint8_t>(count - 1);
            continue;
        }
        std::uint8_t* tag = out++;
        *tag = 0;
        for (int b = 0; b < 8; ++b) {
            if (word[b]) {
                *tag |= static_cast<std::uint8_t>(1u << b);
                *out++ = word[b];
            }
        }
        ++i;
    }
    return static_cast<std::size_t>(out - dst);
}

std::optional<std::size_t> ZeroPacking::UnpackedSize(const std::uint8_t* src, std::size_t size) {
    std::size_t at = 0, total = 0;
    while (at < size) {
        const std::uint8_t tag = src[at++];
        if (tag == 0xff) {
            if (at == size) return std::nullopt;
            const std::size_t bytes = (std::size_t(src[at++]) + 1) * 8;
            if (size - at < bytes) return std::nullopt;
            at += bytes;
            total += bytes;
            continue;
        }
        const std::size_t bytes = static_cast<std::size_t>(__builtin_popcount(tag));
        if (size - at < bytes) return std::nullopt;
        at += bytes;
        total += 8;
    }
    return total;
}

void ZeroPacking::Unpack(const std::uint8_t* src, std::size_t size, std::uint8_t* dst) {
    std::size_t at = 0;
    while (at < size) {
        const std::uint8_t tag = src[at++];
        if (tag == 0xff) {
            const std::size_t bytes = (std::size_t(src[at++]) + 1) * 8;
            std::memcpy(dst, src + at, bytes);
            at += bytes;
            dst += bytes;
            continue;
        }
        for (int b = 0; b < 8; ++b) *dst++ = (tag >> b) & 1 ? src[at++] : 0;
    }
}

}  // namespace sproto
