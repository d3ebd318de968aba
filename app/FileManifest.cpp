#include "app/FileManifest.h"

#include <charconv>
#include <limits>

#include "engine/core/AsciiCase.h"
#include "engine/core/AsciiText.h"
#include "engine/io/ZipArchive.h"

namespace Thistlecombe {

namespace {

bool IsHexDigest(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// Printable form of a field for an error text: control bytes as \xNN, at most 80 characters.
std::string Shown(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 80)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            static const char* digits = "0123456789abcdef";
            out += "\\x";
            out += digits[u >> 4];
            out += digits[u & 15];
        } else {
            out += c;
        }
    }
    if (text.size() > 80) out += "...";
    return out;
}

[[noreturn]] void Fail(std::size_t line, const std::string& reason) {
    throw FileManifest::Error("files.txt line " + std::to_string(line) + ": " + reason);
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const auto bar = line.find('|', start);
        fields.push_back(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return fields;
        start = bar + 1;
    }
}

constexpr std::string_view kVersionTag = "#version";

std::int64_t VersionOf(std::string_view text) {
    std::int64_t version = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), version);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || version < 1 ||
        version > FileManifest::kMaxVersion)
        Fail(1, "the version '" + Shown(text) + "' is not a decimal number from 1 to " +
                    std::to_string(FileManifest::kMaxVersion));
    return version;
}

void CheckPath(std::size_t line, std::string_view path) {
    if (!FileManifest::IsSafePath(path))
        Fail(line, "the path '" + Shown(path) + "' is not a plain relative path inside the module folder");
}

}  // namespace

std::vector<std::string_view> FileManifest::Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto eol = text.find('\n', start);
        std::string_view line = text.substr(start, eol == std::string_view::npos ? std::string_view::npos : eol - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (eol == std::string_view::npos) break;
        start = eol + 1;
    }
    return lines;
}

bool FileManifest::IsSafePath(std::string_view path) {
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return !path.empty() && engine::ZipArchive::IsSafeEntryName(path);
}

bool FileManifest::IsPlainName(std::string_view name) {
    return IsSafePath(name) && name.find('/') == std::string_view::npos;
}

FileManifest::Contents FileManifest::Read(std::string_view text) {
    Contents contents;
    std::vector<Entry>& entries = contents.entries;
    std::int64_t total = 0;
    std::size_t number = 0;
    for (std::string_view line : Lines(text)) {
        ++number;
        if (engine::TrimAscii(line).empty()) continue;
        if (number == 1 && engine::TrimAscii(line).starts_with(kVersionTag)) {
            contents.version = VersionOf(engine::TrimAscii(engine::TrimAscii(line).substr(kVersionTag.size())));
            continue;
        }
        const auto fields = Fields(line);
        if (fields.size() < 3)
            Fail(number, "expected path|md5|size, found " + std::to_string(fields.size()) + " field(s)");
        const std::string_view path = engine::TrimAscii(fields[0]);
        CheckPath(number, path);
        const std::string_view md5 = engine::TrimAscii(fields[1]);
        if (!IsHexDigest(md5)) Fail(number, "the digest '" + Shown(md5) + "' is not 32 hexadecimal digits");
        const std::string_view sizeText = engine::TrimAscii(fields[2]);
        std::int64_t size = -1;
        const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
        if (sizeText.empty() || ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 0)
            Fail(number, "the size '" + Shown(sizeText) + "' is not a decimal number of bytes");
        total += size;
        if (total > std::numeric_limits<std::int32_t>::max())
            Fail(number, "the sizes add up to more than " + std::to_string(std::numeric_limits<std::int32_t>::max()) +
                             " bytes");
        entries.push_back(Entry{std::string(path), engine::ToLowerAscii(md5), size});
    }
    return contents;
}

}  // namespace Thistlecombe
