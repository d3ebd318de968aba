#pragma once
// Where the host executable finds its own data: the start scene, the demo's package and the installed
// copy of the labels' default font. Sought beside the executable (/proc/self/exe), so that an
// installed host keeps working when its prefix is moved:
//
//   <prefix>/bin/thistlecombe                  the executable
//   <prefix>/share/thistlecombe/scenes/        start.json
//   <prefix>/share/thistlecombe/demo/          package/, package.apk, server/, keys/demo.pub.hex
//   <prefix>/share/thistlecombe/fonts/         the default font
//
// An executable without that folder beside it that lies in the build tree it was built in (a
// development run) reads the source tree's scene and the build tree's demo package instead.

#include <filesystem>
#include <optional>
#include <string>

class HostData {
public:
    // The data of the running executable. Finding none is no error until the data is asked for.
    static HostData Locate();
    // The start scene of the demo hall. Throws std::runtime_error, saying where it looked, when the
    // host has no data.
    std::filesystem::path StartScene() const;
    // The demo's package: the folder, or on Android the package zip. Throws as StartScene does.
    std::filesystem::path DemoPackage(bool android) const;
    // The installed copy of the file `fileName` of the fonts folder, when there is one.
    std::optional<std::filesystem::path> InstalledFont(const std::string& fileName) const;

    // True for an installed host, false for a development run or a host without data.
    bool Installed() const { return _installed; }

private:
    HostData() = default;
    // The data of the executable at `executable`; `sourceDir` and `buildDir` are the trees of the
    // development build it came from.
    static HostData ForExecutable(const std::filesystem::path& executable, const std::filesystem::path& sourceDir,
                                  const std::filesystem::path& buildDir);
    // Throws when neither an installed nor a development layout was found.
    void Require() const;

    std::filesystem::path _executable;
    std::filesystem::path _share;  // the installed data folder, when installed
    std::filesystem::path _sourceDir;  // a development run's trees, else empty
    std::filesystem::path _buildDir;
    bool _installed = false;
    std::string _problem;  // why the executable could not be found
};
