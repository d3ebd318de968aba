#pragma once
// The application as the platform sees it: which platform it runs on, its folders, version, device and
// network reachability, the target frame rate. Desktop Linux is the default; Android, iOS, Windows and
// macOS (players and editors) are simulated by a setting, each with its own folder layout under one
// root folder, so that the folder rules of every platform can run and be tested here.

#include <string>

namespace engine {

enum class RuntimePlatform {
    LinuxPlayer,
    LinuxEditor,
    Android,
    IPhonePlayer,
    WindowsPlayer,
    WindowsEditor,
    OSXPlayer,
    OSXEditor,
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Parses "linux", "android", "ios", "windows", "osx", "linux-editor", "windows-editor", "osx-editor".
// Throws std::invalid_argument for anything else.
RuntimePlatform ParsePlatform(const std::string& name);
std::string PlatformName(RuntimePlatform platform);

struct ApplicationSettings {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    // Every simulated folder lives under this one. Empty: the machine's data home + "/thistlecombe".
    std::string root;
    std::string version = "1.0.0";
    std::string identifier = "com.tallowgrove.app";
    std::string deviceModel = "Linux desktop";
    std::string deviceUniqueIdentifier = "0000000000000000";
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

class Application {
public:
    static void Configure(const ApplicationSettings& settings);
    static const ApplicationSettings& settings();

    static RuntimePlatform platform();
    static bool isEditor();
    static bool isMobilePlatform();

    // Folders, without a trailing "/". On Android dataPath is the package file itself and
    // streamingAssetsPath a "jar:file://…!/assets" URL into it.
    static std::string dataPath();
    static std::string persistentDataPath();
    static std::string streamingAssetsPath();
    static std::string temporaryCachePath();
    // The packaged resources folder (Resources.h reads it). On Android a "jar:file://…!/assets/Resources"
    // URL into the package file, like streamingAssetsPath.
    static std::string resourcesPath();
    // The simulated current working folder (the project folder in an editor).
    static std::string currentDirectory();
    // The one folder every simulated folder lives under (ApplicationSettings::root, or its default).
    static std::string rootFolder();

    static std::string version();
    static std::string identifier();
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // -1: the platform default.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Creates the writable folders of the current platform (persistent and cache).
    static void EnsureFolders();
};

enum SleepTimeout { NeverSleep = -1, SystemSetting = -2 };

class Screen {
public:
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
    static int width();
    static int height();
    static void SetResolution(int width, int height);
};

class SystemInfo {
public:
    static std::string deviceModel();
    static std::string deviceUniqueIdentifier();
};

}  // namespace engine
