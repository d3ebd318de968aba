#pragma once
// The scripts' entry to the host: static accessors for the host's services and canvases. Every
// accessor reads the registered host without checks, as the host's own accessors do.

#include <string>

namespace engine {
class Canvas;
}


namespace Thistlecombe {

class GameManager;

class LuaHelper {
public:
    LuaHelper() = delete;

    // Whether `classname` is the full name of one of the host's own script-visible classes
    // ("Thistlecombe.Util", "StringUtility"); the engine's classes do not count.
    static bool IsHostType(const std::string& classname);

    static engine::Canvas* GetGameCanvas();
    static engine::Canvas* GetShareCanvas();
    static GameManager* GetGameManager();
};

}  // namespace Thistlecombe
