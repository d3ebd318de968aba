#pragma once
// The text clipboard that controls copy to and paste from (an input field's copy, cut and paste). It
// goes to the platform's clipboard when one is installed (SetBackend: the window's system clipboard in
// interactive runs, a simulated phone's on Android); without one it is kept in the process, so that
// headless runs and tests copy and paste between fields. Main thread only.

#include <functional>
#include <string>

namespace engine {

class Clipboard {
public:
    struct Backend {
        std::function<std::string()> get;
        std::function<void(const std::string&)> set;
    };

    static std::string GetText();
    static void SetText(const std::string& text);
    // Installs the platform's clipboard; a backend without both functions goes back to the process's.
    static void SetBackend(Backend backend);
};

}  // namespace engine
