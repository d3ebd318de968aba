// The stb_image decoder from the system's stb headers, compiled here with only the PNG and JPEG
// readers, no file access, and the engine's dimension limit, so that nothing else of stb_image is
// reachable from untrusted bytes.

#include "engine/image/ImageDecoder.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

// Every allocation of stb_image goes through a budget for the decode under way, so that sizes a file
// declares (a PNG data chunk of 2 GiB, a zlib stream that inflates without end) are refused as "out of
// memory" instead of being allocated.
namespace engine::detail {

namespace {
struct StbBudget {
    std::size_t live = 0;
    std::size_t limit = static_cast<std::size_t>(-1);
};
thread_local StbBudget budget;
constexpr std::size_t kHeader = alignof(std::max_align_t);
}  // namespace

void* StbMalloc(std::size_t size) {
    if (size > budget.limit - budget.live || size > budget.limit - kHeader) return nullptr;
    // Zeroed: stb_image's JPEG reader uses Huffman tables that the file never defined, and those must
    // read as empty tables, not as whatever the memory held before.
    auto* block = static_cast<unsigned char*>(std::calloc(1, size + kHeader));
    if (!block) return nullptr;
    std::memcpy(block, &size, sizeof size);
    budget.live += size;
    return block + kHeader;
}

void StbFree(void* pointer) {
    if (!pointer) return;
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    std::size_t size;
    std::memcpy(&size, block, sizeof size);
    budget.live -= size;
    std::free(block);
}

void* StbRealloc(void* pointer, std::size_t size) {
    if (!pointer) return StbMalloc(size);
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    std::size_t old;
    std::memcpy(&old, block, sizeof old);
    if (size > old && (size - old > budget.limit - budget.live || size > budget.limit - kHeader)) return nullptr;
    auto* grown = static_cast<unsigned char*>(std::realloc(block, size + kHeader));
    if (!grown) return nullptr;
    std::memcpy(grown, &size, sizeof size);
    budget.live = budget.live - old + size;
    return grown + kHeader;
}

// Sets the budget for one decode and lifts it again afterwards.
class StbBudgetScope {
public:
    explicit StbBudgetScope(std::size_t limit) { budget.limit = budget.live + limit; }
    ~StbBudgetScope() { budget.limit = static_cast<std::size_t>(-1); }
    StbBudgetScope(const StbBudgetScope&) = delete;
    StbBudgetScope& operator=(const StbBudgetScope&) = delete;
};

}  // namespace engine::detail

#define STBI_MALLOC(size) engine::detail::StbMalloc(size)
#define STBI_REALLOC(pointer, size) engine::detail::StbRealloc(pointer, size)
#define STBI_FREE(pointer) engine::detail::StbFree(pointer)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

namespace engine {

static_assert(ImageDecoder::kMaxDimension == STBI_MAX_DIMENSIONS);

namespace {

// stb_image's JPEG reader trusts the code counts of a Huffman table (DHT segment): counts adding up to
// more than 256 write past its tables. Every place the reader could take for a DHT segment starts with
// the bytes FF C4 (a marker, after any FF fill bytes), so each such place is read here the way the
// reader would read it, and a table of more than 256 codes refuses the picture before it is decoded.
// Such bytes inside other segments' data (rare) are checked too; that can only refuse, never let through.
// Each check reads at most one segment (64 KiB), and a picture with more than kMaxHuffmanMarkers such
// places (a real one has a few dozen at most) is refused, so the whole check stays linear in the size.
constexpr int kMaxHuffmanMarkers = 1024;

void CheckJpegHuffmanTables(std::span<const std::uint8_t> b) {
    auto at = [&](std::size_t i) -> int { return i < b.size() ? b[i] : 0; };  // the reader reads 0 past the end
    int markers = 0;
    for (std::size_t i = 0; i + 1 < b.size(); ++i) {
        if (b[i] != 0xff || b[i + 1] != 0xc4) continue;
        if (++markers > kMaxHuffmanMarkers)
            throw ImageDecoder::DecodeError("damaged JPEG picture: more than " + std::to_string(kMaxHuffmanMarkers) +
                                            " Huffman table markers");
        std::size_t p = i + 2;
        long left = (at(p) << 8 | at(p + 1)) - 2;
        p += 2;
        while (left > 0 && p < b.size()) {
            const int q = at(p++);
            if ((q >> 4) > 1 || (q & 15) > 3) break;  // the reader refuses this table itself
            int codes = 0;
            for (int k = 0; k < 16; ++k) codes += at(p++);
            if (codes > 256)
                throw ImageDecoder::DecodeError("damaged JPEG picture: a Huffman table of " + std::to_string(codes) +
                                                " codes (at most 256)");
            p += static_cast<std::size_t>(codes);
            left -= 17 + codes;
        }
    }
}

}  // namespace

bool ImageDecoder::IsPng(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::equal(kSignature, kSignature + 8, b.begin());
}

bool ImageDecoder::IsJpeg(std::span<const std::uint8_t> b) {
    return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff;
}

ImageDecoder::Image ImageDecoder::Decode(std::span<const std::uint8_t> bytes) {
    const bool png = IsPng(bytes);
    if (!png && !IsJpeg(bytes)) throw DecodeError("not a PNG or JPEG picture");
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw DecodeError("the picture file is too large");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    const char* kind = png ? "PNG" : "JPEG";
    if (!png) CheckJpegHuffmanTables(bytes);
    int width = 0, height = 0, components = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &components))
        throw DecodeError(std::string("damaged ") + kind + " picture: " + stbi_failure_reason());
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension)
        throw DecodeError(std::string(kind) + " picture of " + std::to_string(width) + "x" + std::to_string(height) +
                          " pixels, over the " + std::to_string(kMaxDimension) + "x" +
                          std::to_string(kMaxDimension) + " limit");
    const int channels = (components == 2 || components == 4) ? 4 : 3;
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels;
    if (size > kMaxDecodedBytes)
        throw DecodeError(std::string(kind) + " picture of " + std::to_string(width) + "x" + std::to_string(height) +
                          " pixels would take " + std::to_string(size) + " bytes, over the limit of " +
                          std::to_string(kMaxDecodedBytes));
    // The decoded picture, kept at 16 bits a channel and converted once, plus the compressed data twice
    // over: what a whole, honest file needs and no more.
    detail::StbBudgetScope scope(4 * size * 2 + 2 * bytes.size() + (std::size_t{1} << 20));
    int w = 0, h = 0, n = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(data, length, &w, &h, &n, channels),
                                                     stbi_image_free);
    if (!pixels) {
        const std::string reason = stbi_failure_reason();
        throw DecodeError(std::string("damaged ") + kind + " picture: " +
                          (reason == "outofmem" ? "its data asks for more memory than its size allows" : reason));
    }
    if (w != width || h != height) throw DecodeError(std::string("damaged ") + kind + " picture: inconsistent size");
    Image image;
    image.width = w;
    image.height = h;
    image.channels = channels;
    image.pixels.assign(pixels.get(), pixels.get() + size);
    return image;
}

}  // namespace engine
