#pragma once
// Fixes the folder for log files once at start-up (the application host calls Init). Loggers read the
// folder when they are built. The persistent data folder is the application's (engine::Application),
// unless a test installs a provider of its own. Safe to call from any thread.

#include <functional>
#include <optional>
#include <string>

class LogFolderHelper {
public:
    LogFolderHelper() = delete;

    // Stores GetLogFolderPath() as the folder. A second call reports "LogFolderHelper 多次初化" to the
    // engine's error log and stores the path again.
    static void Init();
    // The persistent data folder followed by "/Log/".
    static std::string GetLogFolderPath();
    // The stored folder; absent before Init.
    static std::optional<std::string> Folder();

    // Where the persistent data folder comes from. An empty function restores the default.
    static void SetPersistentDataPathProvider(std::function<std::string()> provider);
    // Forgets the stored folder, as at start-up (for tests and a restarted host).
    static void Reset();
};
