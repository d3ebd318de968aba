#include "engine/core/Application.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace engine {

namespace {
ApplicationSettings current;
std::atomic<int> frameRate{-1};
std::atomic<int> sleepTimeoutValue{SystemSetting};
std::atomic<int> screenWidth{1280};
std::atomic<int> screenHeight{720};
std::atomic<int> reachability{static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork)};

const struct {
    RuntimePlatform platform;
    const char* name;
} kPlatformNames[] = {
    {RuntimePlatform::LinuxPlayer, "linux"},       {RuntimePlatform::LinuxEditor, "linux-editor"},
    {RuntimePlatform::Android, "android"},         {RuntimePlatform::IPhonePlayer, "ios"},
    {RuntimePlatform::WindowsPlayer, "windows"},   {RuntimePlatform::WindowsEditor, "windows-editor"},
    {RuntimePlatform::OSXPlayer, "osx"},           {RuntimePlatform::OSXEditor, "osx-editor"},
};

std::string Root() {
    if (!current.root.empty()) return current.root;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/thistlecombe";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/thistlecombe";
}

const char* kAndroidPackage = "/data/app/com.tallowgrove.app/base.apk";
}  // namespace

RuntimePlatform ParsePlatform(const std::string& name) {
    for (auto& entry : kPlatformNames)
        if (name == entry.name) return entry.platform;
    throw std::invalid_argument("unknown platform '" + name +
                                "' (linux, android, ios, windows, osx, linux-editor, windows-editor, osx-editor)");
}

std::string PlatformName(RuntimePlatform platform) {
    for (auto& entry : kPlatformNames)
        if (platform == entry.platform) return entry.name;
    return "linux";
}

void Application::Configure(const ApplicationSettings& settings) {
    current = settings;
    reachability = static_cast<int>(settings.reachability);
}

const ApplicationSettings& Application::settings() { return current; }

RuntimePlatform Application::platform() { return current.platform; }

bool Application::isEditor() {
    return current.platform == RuntimePlatform::LinuxEditor || current.platform == RuntimePlatform::WindowsEditor ||
           current.platform == RuntimePlatform::OSXEditor;
}

bool Application::isMobilePlatform() {
    return current.platform == RuntimePlatform::Android || current.platform == RuntimePlatform::IPhonePlayer;
}

std::string Application::rootFolder() { return Root(); }

std::string Application::currentDirectory() {
    switch (current.platform) {
        case RuntimePlatform::LinuxEditor:
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::OSXEditor: return Root() + "/project";
        default: return Root() + "/game";
    }
}

std::string Application::dataPath() {
    const std::string root = Root();
    switch (current.platform) {
        case RuntimePlatform::LinuxPlayer: return root + "/game/Thistlecombe_Data";
        case RuntimePlatform::WindowsPlayer: return root + "/game/Thistlecombe_Data";
        case RuntimePlatform::Android: return root + kAndroidPackage;
        case RuntimePlatform::IPhonePlayer: return root + "/Bundle/Application/Thistlecombe.app/Data";
        case RuntimePlatform::OSXPlayer: return root + "/Applications/Thistlecombe.app/Contents";
        case RuntimePlatform::LinuxEditor:
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::OSXEditor: return root + "/project/Assets";
    }
    return root;
}

std::string Application::persistentDataPath() {
    const std::string root = Root();
    switch (current.platform) {
        case RuntimePlatform::Android: return root + "/storage/emulated/0/Android/data/com.tallowgrove.app/files";
        case RuntimePlatform::IPhonePlayer: return root + "/Data/Application/Documents";
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::WindowsEditor: return root + "/Users/player/AppData/LocalLow/Tallowgrove/Thistlecombe";
        case RuntimePlatform::OSXPlayer:
        case RuntimePlatform::OSXEditor: return root + "/Users/player/Library/Application Support/Tallowgrove/Thistlecombe";
        case RuntimePlatform::LinuxPlayer:
        case RuntimePlatform::LinuxEditor: return root + "/home/player/.config/Tallowgrove/Thistlecombe";
    }
    return root + "/persistent";
}

std::string Application::streamingAssetsPath() {
    switch (current.platform) {
        case RuntimePlatform::Android: return "jar:file://" + dataPath() + "!/assets";
        case RuntimePlatform::IPhonePlayer: return dataPath() + "/Raw";
        case RuntimePlatform::OSXPlayer: return dataPath() + "/Resources/Data/StreamingAssets";
        default: return dataPath() + "/StreamingAssets";
    }
}

std::string Application::resourcesPath() {
    switch (current.platform) {
        case RuntimePlatform::Android: return "jar:file://" + dataPath() + "!/assets/Resources";
        case RuntimePlatform::OSXPlayer: return dataPath() + "/Resources/Data/Resources";
        default: return dataPath() + "/Resources";
    }
}

std::string Application::temporaryCachePath() {
    switch (current.platform) {
        case RuntimePlatform::Android: return Root() + "/storage/emulated/0/Android/data/com.tallowgrove.app/cache";
        case RuntimePlatform::IPhonePlayer: return Root() + "/Data/Application/Library/Caches";
        default: return Root() + "/tmp/Thistlecombe";
    }
}

std::string Application::version() { return current.version; }
std::string Application::identifier() { return current.identifier; }

NetworkReachability Application::internetReachability() { return static_cast<NetworkReachability>(reachability.load()); }
void Application::SetInternetReachability(NetworkReachability value) { reachability = static_cast<int>(value); }

int Application::targetFrameRate() { return frameRate.load(); }
void Application::SetTargetFrameRate(int fps) { frameRate.store(fps); }

void Application::EnsureFolders() {
    std::error_code ec;
    std::filesystem::create_directories(persistentDataPath(), ec);
    std::filesystem::create_directories(temporaryCachePath(), ec);
}

int Screen::sleepTimeout() { return sleepTimeoutValue.load(); }
void Screen::SetSleepTimeout(int timeout) { sleepTimeoutValue.store(timeout); }
int Screen::width() { return screenWidth.load(); }
int Screen::height() { return screenHeight.load(); }
void Screen::SetResolution(int w, int h) {
    screenWidth.store(w);
    screenHeight.store(h);
}

std::string SystemInfo::deviceModel() { return current.deviceModel; }
std::string SystemInfo::deviceUniqueIdentifier() { return current.deviceUniqueIdentifier; }

}  // namespace engine
