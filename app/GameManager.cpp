#include "app/GameManager.h"

#include "app/Game.h"
#include "app/Util.h"
#include "engine/Debug.h"
#include "script/LuaManager.h"

namespace Thistlecombe {

bool GameManager::Initialize = false;

namespace {
std::optional<std::string> looseScriptFolder;
}

void GameManager::SetLooseScriptFolder(std::optional<std::string> folder) { looseScriptFolder = std::move(folder); }
const std::optional<std::string>& GameManager::LooseScriptFolder() { return looseScriptFolder; }

void GameManager::ResetForNewRun() {
    Initialize = false;
    looseScriptFolder.reset();
}

void GameManager::Awake() { StartRoutine(StartHall()); }

engine::Routine GameManager::StartHall() {
    struct Finished {
        GameManager& self;
        ~Finished() { self._startupFinished = true; }
    } finished{*this};

    // The script host is added right after this component; its state exists from the next frame on.
    co_await engine::NextFrame{};
    Game* game = Game::Instance();
    LuaManager* lua = game ? game->GetLuaManager() : nullptr;
    if (!lua) {
        _startupFailed = true;
        engine::Debug::LogError("the hall cannot start: there is no script host");
        co_return;
    }
    try {
        if (looseScriptFolder) lua->UseLooseScripts(*looseScriptFolder);
        lua->InitStart();
        lua->DoFile("Logic/Game");
        Util::CallMethod("Game", "OnInitOK");
    } catch (...) {
        // The main script or "OnInitOK" failed: the hall does not count as started.
        _startupFailed = true;
        throw;
    }
    Initialize = true;
}

}  // namespace Thistlecombe
