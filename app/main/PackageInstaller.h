#pragma once
// Puts what a development run brings along where the host reads it, before the run starts: the
// application's package (--package, --demo) into the simulated application folder, and a packaged
// hall (--hall) into the data folder. Both copy over files of the same name and log what they did.

#include <filesystem>
#include <string>

class PackageInstaller {
public:
    // Installs the application's package into the simulated application folder, where the packaged
    // hall and the text resources are read from: on Android the package zip becomes the package file
    // itself; elsewhere the package folder's StreamingAssets/ and Resources/ are copied into the
    // platform's two folders. Throws std::runtime_error for the wrong kind of package.
    static void InstallPackage(const std::string& from);
    // Copies a packaged hall folder into the data folder, as the resource update leaves it.
    static void InstallHall(const std::string& from);

private:
    // Copies every file under `from` into `to`, replacing files of the same name; with `keepInstalled`
    // through CopyFile.
    static void CopyTree(const std::filesystem::path& from, const std::filesystem::path& to, bool keepInstalled);
    // Copies the file `from` to `to` with its modification time, unless `to` is a copy made so before:
    // a file of the same size and modification time, as an earlier install of the package leaves it.
    // Only for the application folder, which nothing but an install writes to (the data folder, where
    // the update writes, is always copied over).
    static void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to);
    static bool Installed(const std::filesystem::path& from, const std::filesystem::path& to);
};
