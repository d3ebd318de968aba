#pragma once
// The files of one module folder, as the update controller finds them in a data folder or on the
// resource server: the bundles, the manifest bundle and files.txt, held in memory until they are
// written, so that a bad input is refused before anything is on disk.
//
// files.txt has one line "path|md5|size" per file: the path relative to the module folder with "/"
// separators, the MD5 of the file's bytes as 32 lower-case hexadecimal digits, the size in bytes in
// decimal. Lines are sorted by path (byte order) and joined by line feeds, with no blank line and
// no line feed after the last one; files.txt does not list itself nor its signature. With a version
// (SetVersion), the first line is "#version <N>": the signature covers it, and a host that checks
// signatures refuses a module's manifest older than one it accepted before.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace thistle::pack {

class ModuleLayout {
public:
    static constexpr const char* kManifestName = "files.txt";
    static constexpr const char* kSignatureName = "files.txt.sig";

    // The platform folders of the resource server, as the update controller names them.
    static const std::vector<std::string>& ServerPlatforms();
    // The module's folder on the resource server: <root>/StreamingAssets/<channel>/<platform>/<module>,
    // or <root>/StreamingAssets/<platform>/<module> for an empty channel (a package without one).
    // Throws std::invalid_argument for a platform not in ServerPlatforms() or a channel (other than
    // the empty one) or module that is not one safe folder name.
    static std::filesystem::path ServerFolder(const std::filesystem::path& root, const std::string& channel,
                                              const std::string& platform, const std::string& module);

    // Throws std::invalid_argument for an unsafe path (ZipArchive::IsSafeEntryName, or with "|" or a
    // line break), a path added already, a path that is a file and a folder at once, or the name of
    // files.txt or its signature.
    void Add(std::string path, std::vector<std::uint8_t> bytes);
    const std::map<std::string, std::vector<std::uint8_t>>& files() const { return _files; }

    // The manifest's version, 1 or more; 0 (the default): none is written.
    void SetVersion(std::int64_t version);
    std::int64_t version() const { return _version; }

    // The text of files.txt.
    std::string FilesTxt() const;

    // Whether a files.txt line is the version line rather than a file's.
    static bool IsVersionLine(const std::string& line);

    // Writes every file under `folder` through a temporary name and a rename, files.txt last and,
    // when a signature is given, files.txt.sig after it (an old signature is removed otherwise).
    // Files that an earlier files.txt of the folder listed and this layout lacks are removed, so the
    // folder holds exactly what files.txt lists. Throws std::runtime_error when a write fails.
    void WriteTo(const std::filesystem::path& folder, const std::optional<std::vector<std::uint8_t>>& signature) const;

private:
    std::map<std::string, std::vector<std::uint8_t>> _files;
    std::int64_t _version = 0;
};

}  // namespace thistle::pack
