#include "app/Util.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>

#include "app/AppConst.h"
#include "app/Game.h"
#include "engine/core/Application.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/Engine.h"
#include "engine/io/FileRead.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "script/LuaManager.h"
#include "engine/core/AsciiText.h"

namespace fs = std::filesystem;

namespace Thistlecombe {

namespace {

[[noreturn]] void Overflow(const char* type) {
    throw std::overflow_error(std::string("Value was either too large or too small for an ") + type + ".");
}

// Rounds half to even, as the default floating-point rounding mode does.
double RoundHalfEven(double value) { return std::nearbyint(value); }

template <class Int>
Int FromDouble(double value, const char* type) {
    if (std::isnan(value)) Overflow(type);
    const double rounded = RoundHalfEven(value);
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded >= -static_cast<double>(std::numeric_limits<Int>::min()))
        Overflow(type);
    return static_cast<Int>(rounded);
}

template <class Int>
Int FromText(const std::string& text, const char* type) {
    const std::string t(engine::TrimAscii(text));
    if (t.empty()) throw std::invalid_argument("Input string was not in a correct format.");
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(t.c_str(), &end, 10);
    if (end != t.c_str() + t.size()) throw std::invalid_argument("Input string was not in a correct format.");
    if (errno == ERANGE || value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
        Overflow(type);
    return static_cast<Int>(value);
}

float RoundTwoDecimals(float value) {
    const double scaled = static_cast<double>(value) * 100.0;
    if (!std::isfinite(scaled)) return value;
    return static_cast<float>(RoundHalfEven(scaled) / 100.0);
}

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

bool IsPhone() { return engine::Application::isMobilePlatform(); }

std::string GameFolderName() { return engine::ToLowerAscii(AppConst::AppName); }

}  // namespace

std::int32_t Util::Int(double value) { return FromDouble<std::int32_t>(value, "Int32"); }
std::int32_t Util::Int(const std::string& text) { return FromText<std::int32_t>(text, "Int32"); }
std::int32_t Util::Int(bool value) { return value ? 1 : 0; }

float Util::Float(double value) { return RoundTwoDecimals(static_cast<float>(value)); }

float Util::Float(const std::string& text) {
    const std::string t(engine::TrimAscii(text));
    std::istringstream in(t);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (t.empty() || in.fail() || !in.eof()) throw std::invalid_argument("Input string was not in a correct format.");
    return Float(value);
}

std::int64_t Util::Long(double value) { return FromDouble<std::int64_t>(value, "Int64"); }
std::int64_t Util::Long(const std::string& text) { return FromText<std::int64_t>(text, "Int64"); }

std::int32_t Util::Random(std::int32_t min, std::int32_t max) {
    if (min == max) return min;
    // `min` is always the inclusive end and `max` the exclusive one, whichever is larger: with min > max
    // the draw lies in (max, min].
    const std::int64_t low = min < max ? min : static_cast<std::int64_t>(max) + 1;
    const std::int64_t high = min < max ? static_cast<std::int64_t>(max) - 1 : min;
    std::uniform_int_distribution<std::int64_t> dist(low, high);
    return static_cast<std::int32_t>(dist(Generator()));
}

float Util::Random(float min, float max) {
    // Both ends are inclusive, so their order does not matter.
    if (min > max) std::swap(min, max);
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    // The closed range: a draw of exactly 1 is as likely as any other, and max is reachable.
    const double t = std::min(1.0, dist(Generator()) * (1.0 + std::numeric_limits<double>::epsilon()));
    return static_cast<float>(min + (max - min) * t);
}

std::string Util::Uid(const std::string& uid) {
    const auto pos = uid.rfind('_');
    return pos == std::string::npos ? uid : uid.substr(pos + 1);
}

std::int64_t Util::GetTime() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(engine::WallClock::Now().time_since_epoch()).count();
}

engine::GameObject* Util::Child(engine::GameObject* go, const std::string& subnode) {
    return go ? Child(&go->transform(), subnode) : nullptr;
}

engine::GameObject* Util::Child(engine::Transform* go, const std::string& subnode) {
    if (!go) return nullptr;
    engine::Transform* found = go->Find(subnode);
    return found ? &found->gameObject() : nullptr;
}

engine::GameObject* Util::Peer(engine::GameObject* go, const std::string& subnode) {
    return go ? Peer(&go->transform(), subnode) : nullptr;
}

engine::GameObject* Util::Peer(engine::Transform* go, const std::string& subnode) {
    if (!go || !go->parent()) return nullptr;
    return Child(go->parent(), subnode);
}

void Util::ClearChild(engine::GameObject* go) {
    if (!go) return;
    auto& transform = go->transform();
    for (int i = transform.childCount() - 1; i >= 0; --i)
        go->engine().Destroy(transform.GetChild(i)->gameObject());
}

void Util::CreateDirectory(const std::string& path) {
    const auto pos = path.find_last_of("/\\");
    if (pos == std::string::npos || pos == 0) return;
    const std::string folder = path.substr(0, pos);
    if (!fs::exists(folder)) fs::create_directories(folder);
}

void Util::DeleteDirectory(const std::string& path) {
    if (fs::is_directory(path)) fs::remove_all(path);
}

void Util::ClearDirectory(const std::string& path) {
    std::string folder = path;
    if (folder.empty() || folder.back() != '/') folder += '/';
    if (fs::exists(folder)) fs::remove_all(folder);
    fs::create_directories(folder);
}

bool Util::HasFile(const std::string& path) { return fs::is_regular_file(path); }

void Util::RemoveFile(const std::string& path) {
    if (GetPlatform() == "WIN32" && fs::is_regular_file(path)) {
        // A file that is still open elsewhere cannot be deleted on that platform, but it can be moved.
        const std::string moved = path + ".del";
        if (fs::exists(moved)) fs::remove(moved);
        fs::rename(path, moved);
        fs::remove(moved);
    }
    if (fs::is_regular_file(path)) fs::remove(path);
}

void Util::RenameFile(const std::string& path, const std::string& newpath) {
    if (!fs::is_regular_file(path)) return;
    RemoveFile(newpath);
    fs::rename(path, newpath);
}

std::string Util::GetFileText(const std::string& path) {
    std::string reason;
    auto text = engine::ReadFileText(path, &reason);
    if (!text) {
        if (reason == "does not exist") throw std::runtime_error("Could not find file '" + path + "'.");
        throw std::runtime_error("Could not read file '" + path + "': it " + reason + ".");
    }
    // Read as text: a UTF-8 byte-order mark is an encoding mark, not part of the text.
    if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return std::move(*text);
}

bool Util::NetAvailable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool Util::IsWifi() {
    return engine::Application::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Util::ClearMemory() {
    // The host has no collector of its own; unused assets are released by their owners.
    if (Game* game = Game::Instance())
        if (LuaManager* lua = game->GetLuaManager()) lua->LuaGC();
}

int Util::CheckRuntimeFile() {
    if (!engine::Application::isEditor()) return 0;
    // In an editor the loose scripts of the framework must be present for the scripts to run.
    return fs::is_directory(AppConst::FrameworkRoot() + "/Lua") ? 0 : -1;
}

std::string Util::GetPlatform() {
    using engine::RuntimePlatform;
    switch (engine::Application::platform()) {
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::OSXPlayer: return "OSX";
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::WindowsEditor: return "WIN32";
        case RuntimePlatform::IPhonePlayer: return "IOS";
        case RuntimePlatform::Android: return "ANDROID";
        default: return "UNKNOWN";
    }
}

std::string Util::DataPath() {
    const std::string game = GameFolderName();
    if (IsPhone()) return engine::Application::persistentDataPath() + "/" + game + "/";
    const std::string data = engine::Application::dataPath();
    if (engine::Application::platform() == engine::RuntimePlatform::OSXEditor) {
        const auto pos = data.rfind('/');
        return data.substr(0, pos == std::string::npos ? 0 : pos + 1) + game + "/";
    }
    return data + "/../" + game + "/";
}

std::string Util::AppContentPath() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android: return "jar:file://" + engine::Application::dataPath() + "!/assets/";
        case engine::RuntimePlatform::IPhonePlayer: return engine::Application::dataPath() + "/Raw/";
        default: return engine::Application::dataPath() + "/StreamingAssets/";
    }
}

std::string Util::GetRelativePath() {
    if (engine::Application::isEditor()) {
        if (AppConst::UpdateMode()) {
            return "file:///" + DataPath();
        } else {
            std::string cwd = engine::Application::currentDirectory();
            for (auto& c : cwd)
                if (c == '\\') c = '/';
            return "file://" + cwd + "/Assets/StreamingAssets/";
        }
    }
    if (IsPhone()) return "file:///" + DataPath();
    if (AppConst::UpdateMode()) return "file:///" + DataPath();
    return "file://" + engine::Application::streamingAssetsPath() + "/";
}

}  // namespace Thistlecombe
