#include "platform/VoiceFileNames.h"

#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/core/Application.h"

namespace {

// Names handed out in this run, whether or not their files exist yet.
std::set<std::string>& Given() {
    static std::set<std::string> given;
    return given;
}

}  // namespace

std::string VoiceFileNames::Stamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_min, local.tm_mday,
                  hour12, local.tm_min, local.tm_sec);
    return text;
}

std::string VoiceFileNames::NewPath(const std::string& folder, std::time_t when) {
    std::filesystem::create_directories(folder);
    const std::string stamp = Stamp(when);
    for (int n = 0;; ++n) {
        const std::string path = folder + "/" + stamp + (n ? "_" + std::to_string(n) : "") + ".silk";
        std::error_code ec;
        if (Given().count(path) || std::filesystem::exists(path, ec) || ec) continue;
        Given().insert(path);
        return path;
    }
}

std::string VoiceFileNames::NewVoicePath() {
    return NewPath(engine::Application::persistentDataPath() + "/voices", std::time(nullptr));
}
