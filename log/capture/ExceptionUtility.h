#pragma once
// The capture of failures that would otherwise pass unnoticed on a player's phone: exception entries
// of the engine log, and exceptions that escape an engine or SDK worker thread (UncaughtExceptions).
// For each, a one-line title names the application version, the device model and the current game;
// title and details go to the statistics service (StatisticalSDK::SendReportError), to the file
// logger "ExceptionUtility", and to the scripts on the main thread as "Game"."OnLogException"(stack
// trace, title) or "Game"."OnUnhandledException"(exception text, title): the title comes second, so a
// handler that takes only the details still works. The application host switches the capture on at
// the end of its start-up; the scripts set the game whenever the player enters one.
//
// The capture belongs to the current engine (ExceptionCapture, one of its systems): it stays on for the
// rest of the engine's life, and the engine stops it, waiting for handlers in progress on other
// threads, before it goes.

#include <cstdint>
#include <string>

class ExceptionUtility {
public:
    ExceptionUtility() = delete;

    static constexpr const char* LogExceptionFormat = "【{0}机型{1},游戏ID{2}】,LogException:{3}";
    static constexpr const char* UnhandledExceptionFormat = "【{0}机型{1},游戏ID{2}】,UnhandledException:{3}";

    // Switches the capture on for the current engine: reads the device model and subscribes the two
    // handlers, once; a later call changes nothing. Main thread; throws std::logic_error when there is
    // no current engine.
    static void HandledException();
    // The game the player is in; 0 until the scripts set it. Safe from any thread.
    static void SetGameId(std::int32_t gameId);
    static std::int32_t GameId();

    // A title: `format` with {0} the application version, {1} the device model, {2} the game in decimal
    // and {3} `detail`, each put in once, so that braces inside the values stay as they are.
    static std::string Title(const char* format, const std::string& deviceModel, const std::string& detail);
};
