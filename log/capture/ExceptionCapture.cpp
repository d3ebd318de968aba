#include "log/capture/ExceptionCapture.h"

#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/UncaughtExceptions.h"
#include "log/OneLog.h"
#include "log/capture/ExceptionUtility.h"
#include "platform/StatisticalSDK.h"
#include "script/ScriptBridge.h"

ExceptionCapture::~ExceptionCapture() {
    // Both return once no other thread is inside the handler, so nothing posts to the engine after this.
    if (_logToken) engine::Debug::RemoveLogListener(_logToken);
    if (_uncaughtToken) engine::UncaughtExceptions::RemoveHandler(_uncaughtToken);
}

void ExceptionCapture::SwitchOn() {
    if (IsOn()) return;
    _deviceModel = engine::SystemInfo::deviceModel();
    _logToken = engine::Debug::AddLogListener([this](const engine::LogEntry& entry) { OnLog(entry); });
    _uncaughtToken =
        engine::UncaughtExceptions::AddHandler([this](const engine::UncaughtException& error) { OnUncaught(error); });
    engine::UncaughtExceptions::InstallTerminateHandler();
}

void ExceptionCapture::OnLog(const engine::LogEntry& entry) {
    if (entry.type != engine::LogType::Exception) return;
    const std::string title = ExceptionUtility::Title(ExceptionUtility::LogExceptionFormat, _deviceModel, entry.condition);
    StatisticalSDK::SendReportError(title, entry.stackTrace);
    OneLog::GetFileLog<ExceptionUtility>()->Error(title + entry.stackTrace);
    Notify("OnLogException", entry.stackTrace, title);
}

void ExceptionCapture::OnUncaught(const engine::UncaughtException& error) {
    const std::string title =
        ExceptionUtility::Title(ExceptionUtility::UnhandledExceptionFormat, _deviceModel, error.threadName);
    StatisticalSDK::SendReportError(title, error.text);
    OneLog::GetFileLog<ExceptionUtility>()->Error(title + error.text);
    // The process ends right after a terminate: there is no later frame to post to.
    if (!error.terminating) Notify("OnUnhandledException", error.text, title);
}

void ExceptionCapture::Notify(const char* func, std::string text, std::string title) {
    if (_engine.IsMainThread()) {
        CallScripts(func, text, title);
        return;
    }
    _engine.Post([func, text = std::move(text), title = std::move(title)] { CallScripts(func, text, title); });
}

void ExceptionCapture::CallScripts(const char* func, const std::string& text, const std::string& title) {
    try {
        Thistlecombe::ScriptBridge::CallMethod("Game", func, {lua::Value(text), lua::Value(title)});
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Game.") + func + " failed: " + e.what());
    }
}
