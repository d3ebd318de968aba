#include "sdk/javaplugin/SimulatedPhone.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaRuntime.h"
#include "engine/core/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "sdk/javaplugin/detail/PhoneRun.h"

namespace javaplugin {

namespace {

std::string gSettingsPath;
PhoneSettings gLastGood;
std::string gLastError;
int gActivityNumber = 0;

// The file's text, or nullopt when there is no file. Throws std::runtime_error when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) throw std::runtime_error("cannot read the phone settings '" + path + "'");
    return text.str();
}

// Reads and parses the file; throws std::runtime_error naming the file.
PhoneSettings Load(const std::string& path) {
    auto text = ReadFile(path);
    if (!text) return PhoneSettings{};
    try {
        return PhoneSettings::Parse(*text);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error("phone settings '" + path + "': " + e.what());
    }
}

int DecodeHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decoding of a query component, '+' as a blank; a malformed escape stays as written.
std::string Decode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') out += ' ';
        else if (s[i] == '%' && i + 2 < s.size() && DecodeHex(s[i + 1]) >= 0 && DecodeHex(s[i + 2]) >= 0) {
            out += static_cast<char>(DecodeHex(s[i + 1]) * 16 + DecodeHex(s[i + 2]));
            i += 2;
        } else out += s[i];
    }
    return out;
}

}  // namespace

std::string SimulatedPhone::SettingsPath() {
    return gSettingsPath.empty() ? engine::Application::rootFolder() + "/phone.json" : gSettingsPath;
}

void SimulatedPhone::SetSettingsPath(std::string path) { gSettingsPath = std::move(path); }

PhoneSettings SimulatedPhone::Settings() {
    const std::string path = SettingsPath();
    try {
        gLastGood = Load(path);
        gLastError.clear();
    } catch (const std::runtime_error& e) {
        if (gLastError != e.what()) engine::Debug::LogError(std::string(e.what()) + "; the phone keeps its last good settings");
        gLastError = e.what();
    }
    return gLastGood;
}

void SimulatedPhone::Edit(const std::function<void(PhoneSettings&)>& change) {
    const std::string path = SettingsPath();
    PhoneSettings settings = Load(path);
    change(settings);
    const std::string text = settings.ToJson();
    engine::WriteFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    gLastGood = settings;
    gLastError.clear();
}

namespace {
// The user's actions need the phone's Java side; elsewhere they reach nothing.
bool HasJavaSide(const char* action) {
    if (engine::AndroidJavaRuntime::Available()) return true;
    engine::Debug::LogWarning(std::string("[phone] ") + action + ": the simulated platform has no Java side");
    return false;
}
}  // namespace

void SimulatedPhone::OpenLink(const std::string& url) {
    if (!HasJavaSide("OpenLink")) return;
    engine::AndroidJavaRuntime::EnsureStarted();
    auto settings = Settings();
    detail::PhoneRun::Answer(settings, settings.sessionReceiver, "OnAndroidOpenFromUri", LinkJson(url));
}

void SimulatedPhone::RecreateActivity() {
    if (!HasJavaSide("RecreateActivity")) return;
    engine::AndroidJavaRuntime::EnsureStarted();
    detail::PhoneRun::NewActivity();
}

std::string SimulatedPhone::LinkJson(const std::string& url) {
    nlohmann::json j = nlohmann::json::object();
    const auto query = url.find('?');
    if (query != std::string::npos) {
        std::string rest = url.substr(query + 1);
        if (auto hash = rest.find('#'); hash != std::string::npos) rest.resize(hash);
        std::size_t start = 0;
        while (start <= rest.size()) {
            std::size_t end = rest.find('&', start);
            if (end == std::string::npos) end = rest.size();
            const std::string pair = rest.substr(start, end - start);
            if (!pair.empty()) {
                const auto eq = pair.find('=');
                const std::string key = Decode(pair.substr(0, eq));
                if (!key.empty() && key != "uri" && !j.contains(key))
                    j[key] = eq == std::string::npos ? std::string() : Decode(pair.substr(eq + 1));
            }
            start = end + 1;
        }
    }
    j["uri"] = url;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace detail {

bool PhoneRun::weixinInitialised = false;
bool PhoneRun::batteryInitialised = false;

void PhoneRun::Start() {
    weixinInitialised = false;
    batteryInitialised = false;
    gLastGood = PhoneSettings{};
    gLastError.clear();
    NewActivity();
    const PhoneSettings settings = SimulatedPhone::Settings();
    if (settings.launchLink)
        Answer(settings, settings.sessionReceiver, "OnAndroidOpenFromUri", SimulatedPhone::LinkJson(*settings.launchLink));
    if (settings.push == PhoneSettings::Push::Success)
        Answer(settings, settings.sessionReceiver, "OnRegisterPushSuccess",
               settings.pushToken ? *settings.pushToken : FreshToken("push-"));
    else if (settings.push == PhoneSettings::Push::Fail)
        Answer(settings, settings.sessionReceiver, "OnRegisterPushFail", settings.pushFailReason);
}

void PhoneRun::NewActivity() {
    if (auto old = engine::AndroidJavaRuntime::CurrentActivity())
        if (auto* activity = dynamic_cast<MainActivity*>(old.get())) activity->MarkDestroyed();
    engine::AndroidJavaRuntime::SetCurrentActivity(std::make_shared<MainActivity>(++gActivityNumber));
}

MainActivity& PhoneRun::LiveActivity(const engine::AndroidJavaValue& value, const char* method) {
    if (value.IsNull())
        throw engine::AndroidJavaException("java.lang.NullPointerException",
                                           std::string(method) + ": the activity is null");
    return LiveActivity(value.AsObject().get(), method);
}

MainActivity& PhoneRun::LiveActivity(engine::AndroidJavaInstance* object, const char* method) {
    auto* activity = dynamic_cast<MainActivity*>(object);
    if (!activity)
        throw engine::AndroidJavaException("java.lang.IllegalArgumentException",
                                           std::string(method) + ": " + (object ? object->ToString() : "null") +
                                               " is not the app's activity");
    if (activity->destroyed())
        throw engine::AndroidJavaException("java.lang.IllegalStateException",
                                           std::string(method) + ": " + activity->ToString() + " has been destroyed");
    return *activity;
}

const std::string& PhoneRun::NonNullText(const engine::AndroidJavaValue& value, const char* method, const char* name) {
    if (value.IsNull())
        throw engine::AndroidJavaException("java.lang.NullPointerException",
                                           std::string(method) + ": " + name + " is null");
    return value.AsString();
}

namespace {
void Deliver(engine::Engine& engine, int frames, std::string receiver, std::string method, std::string text) {
    if (frames <= 1) {
        engine.SendMessage(std::move(receiver), std::move(method), std::move(text));
        return;
    }
    // A function posted from the main thread runs in the next frame's message phase: one frame each.
    engine.Post([&engine, frames, receiver = std::move(receiver), method = std::move(method),
                 text = std::move(text)]() mutable {
        Deliver(engine, frames - 1, std::move(receiver), std::move(method), std::move(text));
    });
}
}  // namespace

void PhoneRun::Answer(const PhoneSettings& settings, const std::string& receiver, const std::string& method,
                      const std::string& text) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) {
        engine::Debug::LogWarning("the phone has no engine to send " + method + " to '" + receiver + "'; dropped");
        return;
    }
    Deliver(*engine, settings.answerDelayFrames, receiver, method, text);
}

std::string PhoneRun::FreshToken(const char* prefix) {
    static std::mt19937_64 random{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::string token = prefix;
    for (int i = 0; i < 32; ++i) token += digits[random() % 16];
    return token;
}

}  // namespace detail

}  // namespace javaplugin
