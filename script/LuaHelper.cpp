#include "script/LuaHelper.h"

#include "app/Game.h"
#include "runtime/State.h"
#include "script/LuaManager.h"

namespace Thistlecombe {

bool LuaHelper::IsHostType(const std::string& classname) {
    if (classname.rfind("engine.", 0) == 0) return false;
    Game* game = Game::Instance();
    LuaManager* manager = game ? game->GetLuaManager() : nullptr;
    if (!manager || !manager->lua()) return false;
    return manager->lua()->Record().GetType(classname) != nullptr;
}

engine::Canvas* LuaHelper::GetGameCanvas() { return Game::Instance()->GetUICanvas(); }
engine::Canvas* LuaHelper::GetShareCanvas() { return Game::Instance()->GetShareCanvas(); }
GameManager* LuaHelper::GetGameManager() { return Game::Instance()->GetGameManager(); }

}  // namespace Thistlecombe
