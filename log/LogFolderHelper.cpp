#include "log/LogFolderHelper.h"

#include <filesystem>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace {

std::string PersistentDataPath() { return engine::Application::persistentDataPath(); }

struct State {
    std::mutex mutex;
    std::optional<std::string> folder;
    std::function<std::string()> provider = PersistentDataPath;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

void LogFolderHelper::Init() {
    const std::string path = GetLogFolderPath();
    bool again = false;
    {
        std::lock_guard lock(GetState().mutex);
        again = GetState().folder.has_value();
        GetState().folder = path;
    }
    if (again) engine::Debug::LogError("LogFolderHelper 多次初化");
}

std::string LogFolderHelper::GetLogFolderPath() {
    std::function<std::string()> provider;
    {
        std::lock_guard lock(GetState().mutex);
        provider = GetState().provider;
    }
    return provider() + "/Log/";
}

std::optional<std::string> LogFolderHelper::Folder() {
    std::lock_guard lock(GetState().mutex);
    return GetState().folder;
}

void LogFolderHelper::SetPersistentDataPathProvider(std::function<std::string()> provider) {
    std::lock_guard lock(GetState().mutex);
    GetState().provider = provider ? std::move(provider) : std::function<std::string()>(PersistentDataPath);
}

void LogFolderHelper::Reset() {
    std::lock_guard lock(GetState().mutex);
    GetState().folder.reset();
}
