#pragma once
// The host executable's command line: declares every option into a HostOptions and parses argv.
// `thistlecombe --help` lists them.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "app/main/HostOptions.h"

class CommandLine {
public:
    // The options are written into `options`, which must outlive this object.
    explicit CommandLine(HostOptions& options);
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // Parses the command line. Returns the exit status when the run ends here: 0 after printing the
    // help, 2 after printing what was wrong and the usage; nothing when the run goes on.
    std::optional<int> Parse(int argc, char** argv);
    // Whether the command line gave the option of that name ("--platform").
    bool Given(const std::string& option) const;

private:
    CLI::App _cli{"thistlecombe: the card-game host. Loads the start scene and runs the hall."};
};
