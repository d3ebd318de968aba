#pragma once
// Changes the run's settings for a scope (a test) and puts the earlier ones back when it ends:
//
//   Thistlecombe::ScopedRunSettings settings;            // keeps what is current
//   settings.Change([](auto& s) { s.updateMode = false; });

#include <functional>

#include "app/AppConst.h"
#include "app/RunSettings.h"

namespace Thistlecombe {

class ScopedRunSettings {
public:
    ScopedRunSettings() : _saved(AppConst::Settings()) {}
    explicit ScopedRunSettings(RunSettings settings) : ScopedRunSettings() { AppConst::Apply(std::move(settings)); }
    ~ScopedRunSettings() { AppConst::Apply(_saved); }
    ScopedRunSettings(const ScopedRunSettings&) = delete;
    ScopedRunSettings& operator=(const ScopedRunSettings&) = delete;

    // Applies `change` to the current settings (AppConst::Apply's checks hold).
    void Change(const std::function<void(RunSettings&)>& change) {
        RunSettings settings = AppConst::Settings();
        change(settings);
        AppConst::Apply(std::move(settings));
    }

private:
    RunSettings _saved;
};

}  // namespace Thistlecombe
