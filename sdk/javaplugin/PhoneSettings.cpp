#include "sdk/javaplugin/PhoneSettings.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <stdexcept>

namespace javaplugin {

namespace {

using json = nlohmann::json;

[[noreturn]] void Bad(const std::string& key, const std::string& what) {
    throw std::invalid_argument("'" + key + "' " + what);
}

std::string Text(const json& v, const std::string& key, bool nonEmpty = false) {
    if (!v.is_string()) Bad(key, "must be a text");
    auto s = v.get<std::string>();
    if (nonEmpty && s.empty()) Bad(key, "must not be empty");
    return s;
}

std::optional<std::string> TextOrNull(const json& v, const std::string& key) {
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) Bad(key, "must be a text or null");
    return v.get<std::string>();
}

int Number(const json& v, const std::string& key, int low, int high) {
    if (!v.is_number_integer() || v.get<long long>() < low || v.get<long long>() > high)
        Bad(key, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return v.get<int>();
}

template <class E, std::size_t N>
E Choice(const json& v, const std::string& key, const std::pair<const char*, E> (&choices)[N]) {
    std::string names;
    if (v.is_string())
        for (const auto& [name, value] : choices)
            if (v.get<std::string>() == name) return value;
    for (const auto& [name, value] : choices) names += std::string(names.empty() ? "" : ", ") + "\"" + name + "\"";
    Bad(key, "must be one of " + names);
}

constexpr std::pair<const char*, PhoneSettings::Auth> kAuth[] = {
    {"success", PhoneSettings::Auth::Success}, {"fail", PhoneSettings::Auth::Fail}, {"cancel", PhoneSettings::Auth::Cancel}};
constexpr std::pair<const char*, PhoneSettings::Push> kPush[] = {
    {"off", PhoneSettings::Push::Off}, {"success", PhoneSettings::Push::Success}, {"fail", PhoneSettings::Push::Fail}};

std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

double Real(const json& v, const std::string& key, double low, double high) {
    if (!v.is_number() || v.get<double>() < low || v.get<double>() > high)
        Bad(key, "must be a number from " + Decimal(low) + " to " + Decimal(high));
    return v.get<double>();
}

constexpr std::pair<const char*, PhoneSettings::Location::Outcome> kOutcome[] = {
    {"running", PhoneSettings::Location::Outcome::Running}, {"failed", PhoneSettings::Location::Outcome::Failed}};

template <class E, std::size_t N>
const char* NameOf(E value, const std::pair<const char*, E> (&choices)[N]) {
    for (const auto& [name, v] : choices)
        if (v == value) return name;
    return choices[0].first;
}

json OrNull(const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); }

}  // namespace

PhoneSettings PhoneSettings::Parse(const std::string& text) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        throw std::invalid_argument(std::string("not JSON: ") + e.what());
    }
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object");
    PhoneSettings s;
    for (const auto& [key, v] : j.items()) {
        if (key == "weixinInstalled") {
            if (!v.is_boolean()) Bad(key, "must be true or false");
            s.weixinInstalled = v.get<bool>();
        } else if (key == "weixinAuth") s.weixinAuth = Choice(v, key, kAuth);
        else if (key == "weixinCode") s.weixinCode = TextOrNull(v, key);
        else if (key == "weixinFailReason") s.weixinFailReason = Text(v, key);
        else if (key == "weixinShareResult") s.weixinShareResult = Text(v, key);
        else if (key == "batteryLevel") s.batteryLevel = Number(v, key, 0, 100);
        else if (key == "clipboard") s.clipboard = TextOrNull(v, key);
        else if (key == "imei") s.imei = TextOrNull(v, key);
        else if (key == "mac") s.mac = TextOrNull(v, key);
        else if (key == "galleryPick") s.galleryPick = TextOrNull(v, key);
        else if (key == "launchLink") s.launchLink = TextOrNull(v, key);
        else if (key == "push") s.push = Choice(v, key, kPush);
        else if (key == "pushToken") s.pushToken = TextOrNull(v, key);
        else if (key == "pushFailReason") s.pushFailReason = Text(v, key);
        else if (key == "answerDelayFrames") s.answerDelayFrames = Number(v, key, 1, 600);
        else if (key == "location") {
            if (!v.is_object()) Bad(key, "must be an object");
            for (const auto& [name, l] : v.items()) {
                const std::string path = "location." + name;
                if (name == "enabled") {
                    if (!l.is_boolean()) Bad(path, "must be true or false");
                    s.location.enabled = l.get<bool>();
                } else if (name == "secondsToInitialise") s.location.secondsToInitialise = Real(l, path, 0, 600);
                else if (name == "outcome") s.location.outcome = Choice(l, path, kOutcome);
                else if (name == "latitude") s.location.latitude = Real(l, path, -90, 90);
                else if (name == "longitude") s.location.longitude = Real(l, path, -180, 180);
                else Bad(path, "is not a location setting (enabled, secondsToInitialise, outcome, latitude, longitude)");
            }
        } else if (key == "microphone") {
            if (!v.is_object()) Bad(key, "must be an object");
            for (const auto& [name, m] : v.items()) {
                const std::string path = "microphone." + name;
                if (name == "permission") {
                    if (!m.is_boolean()) Bad(path, "must be true or false");
                    s.microphone.permission = m.get<bool>();
                } else if (name == "wav") s.microphone.wav = TextOrNull(m, path);
                else Bad(path, "is not a microphone setting (permission, wav)");
            }
        } else if (key == "receivers") {
            if (!v.is_object()) Bad(key, "must be an object");
            for (const auto& [name, r] : v.items()) {
                const std::string path = "receivers." + name;
                if (name == "weixin") s.weixinReceiver = Text(r, path, true);
                else if (name == "session") s.sessionReceiver = Text(r, path, true);
                else if (name == "gallery") s.galleryReceiver = Text(r, path, true);
                else Bad(path, "is not a receiver (weixin, session, gallery)");
            }
        } else Bad(key, "is not a phone setting");
    }
    return s;
}

std::string PhoneSettings::ToJson() const {
    json j = {{"weixinInstalled", weixinInstalled},
              {"weixinAuth", NameOf(weixinAuth, kAuth)},
              {"weixinCode", OrNull(weixinCode)},
              {"weixinFailReason", weixinFailReason},
              {"weixinShareResult", weixinShareResult},
              {"batteryLevel", batteryLevel},
              {"clipboard", OrNull(clipboard)},
              {"imei", OrNull(imei)},
              {"mac", OrNull(mac)},
              {"galleryPick", OrNull(galleryPick)},
              {"launchLink", OrNull(launchLink)},
              {"push", NameOf(push, kPush)},
              {"pushToken", OrNull(pushToken)},
              {"pushFailReason", pushFailReason},
              {"answerDelayFrames", answerDelayFrames},
              {"location",
               {{"enabled", location.enabled},
                {"secondsToInitialise", location.secondsToInitialise},
                {"outcome", NameOf(location.outcome, kOutcome)},
                {"latitude", location.latitude},
                {"longitude", location.longitude}}},
              {"microphone", {{"permission", microphone.permission}, {"wav", OrNull(microphone.wav)}}},
              {"receivers", {{"weixin", weixinReceiver}, {"session", sessionReceiver}, {"gallery", galleryReceiver}}}};
    return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace javaplugin
