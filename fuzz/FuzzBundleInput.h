#pragma once
// The input form of the asset bundle fuzzer, shared with the tests that replay its findings
// (tests/engine/assets/HostileInputTest.cpp). The first byte picks the form of the rest:
//
//   even: the archive itself (zip structure, sizes, names, damaged data);
//   odd:  "bundle.json\0name\0content\0name\0content...", packed here into a valid archive, so that
//         mutations of the index are not lost to checksum failures.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/ZipArchive.h"
#include "engine/io/ZipWriter.h"

namespace fuzz {

class FuzzBundleInput {
public:
    // The archive the input stands for; nullopt for an empty input and for a packed form the writer
    // cannot write (an unsafe or repeated entry name).
    static std::optional<std::vector<std::uint8_t>> ToArchive(const std::uint8_t* data, std::size_t size) {
        if (size == 0) return std::nullopt;
        if ((data[0] & 1) == 0) return std::vector<std::uint8_t>(data + 1, data + size);
        const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
        std::vector<std::string_view> parts;
        for (std::size_t start = 0;;) {
            const std::size_t end = text.find('\0', start);
            parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        try {
            engine::ZipWriter writer;
            writer.Add("bundle.json", parts[0]);
            for (std::size_t i = 1; i + 1 < parts.size(); i += 2) writer.Add(std::string(parts[i]), parts[i + 1]);
            return writer.ToBytes();
        } catch (const std::invalid_argument&) {  // a name the writer refuses, or one given twice
            return std::nullopt;
        } catch (const engine::ZipError&) {  // a name libzip will not write
            return std::nullopt;
        }
    }
};

}  // namespace fuzz
