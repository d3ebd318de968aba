#include "app/main/HostData.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// True when the absolute `path` is the absolute `folder` or lies under it.
bool Inside(const fs::path& path, const fs::path& folder) {
    const fs::path p = path.lexically_normal();
    const fs::path f = folder.lexically_normal();
    const auto end = std::mismatch(f.begin(), f.end(), p.begin(), p.end()).first;
    // A trailing separator of `folder` leaves an empty last element.
    return end == f.end() || (std::next(end) == f.end() && end->empty());
}

fs::path Canonical(const fs::path& path) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    return ec ? path : canonical;
}

}  // namespace

HostData HostData::Locate() {
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        HostData none;
        none._problem = "cannot tell where the host executable is (/proc/self/exe: " + ec.message() + ")";
        return none;
    }
    return ForExecutable(executable, THISTLE_SOURCE_DIR, THISTLE_BUILD_DIR);
}

HostData HostData::ForExecutable(const fs::path& executable, const fs::path& sourceDir, const fs::path& buildDir) {
    HostData data;
    data._executable = executable;
    const fs::path share = executable.parent_path().parent_path() / "share" / "thistlecombe";
    std::error_code ec;
    if (fs::is_directory(share, ec)) {
        data._share = share;
        data._installed = true;
    } else if (!buildDir.empty() && Inside(Canonical(executable), Canonical(buildDir)) && fs::is_directory(sourceDir, ec)) {
        data._sourceDir = sourceDir;
        data._buildDir = buildDir;
    }
    return data;
}

void HostData::Require() const {
    if (_installed || !_buildDir.empty()) return;
    if (!_problem.empty()) throw std::runtime_error("the host's data cannot be found: " + _problem);
    const fs::path share = _executable.parent_path().parent_path() / "share" / "thistlecombe";
    throw std::runtime_error("the host's data is not where it belongs: there is no folder " + share.string() +
                             " beside the executable " + _executable.string() +
                             " (install the host with cmake --install, or give --scene and --package)");
}

fs::path HostData::StartScene() const {
    Require();
    return _installed ? _share / "scenes" / "start.json" : _sourceDir / "examples" / "scenes" / "start.json";
}

fs::path HostData::DemoPackage(bool android) const {
    Require();
    const fs::path folder = _installed ? _share / "demo" : _buildDir / "examples";
    return folder / (android ? "package.apk" : "package");
}

std::optional<fs::path> HostData::InstalledFont(const std::string& fileName) const {
    if (!_installed) return std::nullopt;
    const fs::path font = _share / "fonts" / fileName;
    std::error_code ec;
    if (!fs::is_regular_file(font, ec)) return std::nullopt;
    return font;
}
