#pragma once
// Starts the hall: brings its scripts into place, starts the script host, runs the main script
// "Logic/Game", tells the scripts with "Game"."OnInitOK" and then sets Initialize. The routine begins at
// the component's creation; its later steps run in later frames, once the script host exists.
//
// Until the resource update arrives, the hall's scripts come either from the script bundles already in
// the data folder or, as a development option, from a folder of loose scripts.

#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace Thistlecombe {

class GameManager : public engine::Behaviour {
public:
    std::string TypeName() const override { return "Thistlecombe.GameManager"; }

    // Set once the first script has started; never cleared during a run.
    static bool Initialize;

    // Development option: run the loose scripts of these folders (searched in order) instead of the
    // script bundles. Empty: the bundles.
    static void SetLooseScriptFolders(std::vector<std::string> folders);
    static const std::vector<std::string>& LooseScriptFolders();
    // Forgets Initialize and the development option, for a new run in the same process (tests).
    static void ResetForNewRun();

    // True once the start-up routine ended, with or without success.
    bool StartupFinished() const { return _startupFinished; }
    bool StartupFailed() const { return _startupFailed; }

protected:
    void Awake() override;

private:
    engine::Routine StartHall();
    bool _startupFinished = false;
    bool _startupFailed = false;
};

}  // namespace Thistlecombe
