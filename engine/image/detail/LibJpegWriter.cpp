// JpegWriter on libjpeg-turbo, writing to memory. libjpeg reports a fatal error through error_exit,
// which must not return: it jumps back to Encode, which then throws (no C++ object with a destructor
// lives between the setjmp and the libjpeg calls).

#include "engine/image/JpegWriter.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace engine {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

void Silent(j_common_ptr) {}

// Where Compress takes its rows from: row(y) gives row y, top first, in `space`'s layout.
struct Rows {
    J_COLOR_SPACE space;
    int channels;
    const JpegWriter::RowSource* row;
};

// The libjpeg part of Encode: true with the file in `out` (malloc'ed), false with the reason in
// `errors.message`. Kept apart so that nothing with a destructor is alive across the jump.
bool Compress(int width, int height, const Rows& rows, int quality, ErrorManager& errors, unsigned char** out,
              unsigned long* size) {
    jpeg_compress_struct cinfo;
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = &ErrorExit;
    errors.base.output_message = &Silent;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, out, size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = rows.channels;
    cinfo.in_color_space = rows.space;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>((*rows.row)(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// Encodes with libjpeg, throwing its message when it fails.
std::vector<std::uint8_t> CompressOrThrow(int width, int height, const Rows& rows, int quality) {
    ErrorManager errors{};
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const bool ok = Compress(width, height, rows, std::clamp(quality, 1, 100), errors, &out, &size);
    std::vector<std::uint8_t> jpeg;
    if (ok && out) jpeg.assign(out, out + size);
    std::free(out);
    if (!ok || jpeg.empty())
        throw std::runtime_error(std::string("the JPEG encoder failed: ") + (ok ? "no output" : errors.message));
    return jpeg;
}

bool UsableSize(int width, int height) {
    return width >= 1 && height >= 1 && width <= JPEG_MAX_DIMENSION && height <= JPEG_MAX_DIMENSION;
}

}  // namespace

std::vector<std::uint8_t> JpegWriter::Encode(int width, int height, int channels, std::span<const std::uint8_t> pixels,
                                             int quality) {
    if (!UsableSize(width, height) || (channels != 3 && channels != 4) ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels)
        throw std::invalid_argument("JPEG of " + std::to_string(width) + "x" + std::to_string(height) + " pixels from " +
                                    std::to_string(pixels.size()) + " bytes of " + (channels == 3 ? "RGB" : "RGBA"));
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    const RowSource row = [&](int y) { return pixels.data() + static_cast<std::size_t>(y) * stride; };
    return CompressOrThrow(width, height, Rows{channels == 4 ? JCS_EXT_RGBA : JCS_RGB, channels, &row}, quality);
}

std::vector<std::uint8_t> JpegWriter::EncodeRows(int width, int height, const RowSource& row, int quality) {
    if (!UsableSize(width, height) || !row)
        throw std::invalid_argument("JPEG of " + std::to_string(width) + "x" + std::to_string(height) + " pixels" +
                                    (row ? "" : " without rows"));
    return CompressOrThrow(width, height, Rows{JCS_EXT_RGBX, 4, &row}, quality);
}

}  // namespace engine
