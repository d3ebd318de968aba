#include "app/main/PackageInstaller.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "app/AppConst.h"
#include "app/Util.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace fs = std::filesystem;

bool PackageInstaller::Installed(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    const auto target = fs::status(to, ec);
    if (ec || !fs::is_regular_file(target)) return false;
    const auto size = fs::file_size(to, ec);
    if (ec || size != fs::file_size(from)) return false;
    const auto time = fs::last_write_time(to, ec);
    return !ec && time == fs::last_write_time(from);
}

void PackageInstaller::CopyFile(const fs::path& from, const fs::path& to) {
    if (Installed(from, to)) return;  // the application folder is written by installs alone
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    fs::last_write_time(to, fs::last_write_time(from));
}

void PackageInstaller::CopyTree(const fs::path& from, const fs::path& to, bool keepInstalled) {
    fs::create_directories(to);
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path relative = fs::relative(entry.path(), from);
        if (entry.is_directory()) fs::create_directories(to / relative);
        else if (keepInstalled) CopyFile(entry.path(), to / relative);
        else fs::copy_file(entry.path(), to / relative, fs::copy_options::overwrite_existing);
    }
}

void PackageInstaller::InstallHall(const std::string& from) {
    const fs::path target = Thistlecombe::Util::DataPath() + Thistlecombe::AppConst::HallName;
    CopyTree(from, target, false);
    engine::Debug::Log("installed the hall from " + from + " into " + target.lexically_normal().string());
}

void PackageInstaller::InstallPackage(const std::string& from) {
    const bool zip = fs::is_regular_file(from);
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        if (!zip)
            throw std::runtime_error("on Android the package is a zip file (thistle-pack android-package), not the folder '" +
                                     from + "'");
        const fs::path target = engine::Application::dataPath();
        fs::create_directories(target.parent_path());
        CopyFile(from, target);
        engine::Debug::Log("installed the package " + from + " as " + target.string());
        return;
    }
    if (zip) throw std::runtime_error("the package '" + from + "' is a zip file, which only Android installs; give the package folder");
    bool any = false;
    for (const auto& [folder, target] : {std::pair{"StreamingAssets", engine::Application::streamingAssetsPath()},
                                         std::pair{"Resources", engine::Application::resourcesPath()}}) {
        if (!fs::is_directory(fs::path(from) / folder)) continue;
        CopyTree(fs::path(from) / folder, target, true);
        any = true;
    }
    if (!any) throw std::runtime_error("the package folder '" + from + "' has neither StreamingAssets/ nor Resources/");
    engine::Debug::Log("installed the package " + from + " into " + engine::Application::dataPath());
}
