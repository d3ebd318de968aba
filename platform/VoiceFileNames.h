#pragma once
// Names of local voice files: <persistent data path>/voices/ and the local time as year, minute, day of
// the month, hour on the 12-hour clock, minute and second ("yyyymmddhhmmss" in the custom date
// notation, so that no month appears), with ".silk". Those fields repeat (twelve hours apart, a month
// apart), so a name already on disk or already handed out in this run gets "_1", "_2", ... before its
// extension: a new recording or download never replaces a voice file still in use. Main thread.

#include <ctime>
#include <string>

class VoiceFileNames {
public:
    VoiceFileNames() = delete;

    // The name part for the local time `when`: "20240105031705" for 2024-xx-03 15:05:17 at minute 05.
    static std::string Stamp(std::time_t when);
    // A path in `folder` for a new file at `when`, none of whose names is taken. Creates the folder;
    // throws std::filesystem::filesystem_error when it cannot.
    static std::string NewPath(const std::string& folder, std::time_t when);
    // NewPath in the voice folder, now.
    static std::string NewVoicePath();
};
