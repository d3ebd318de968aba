#pragma once
// PlayerPrefs: the engine's key-value preferences store, a SQLite file at
// Application::persistentDataPath() + "/prefs.sqlite". Every write is durable before the call returns
// (its own transaction, synchronous=FULL). Each value keeps its type: GetInt of a key that holds a
// float or a string returns the default, as a missing key does.
//
//   engine::PlayerPrefs::SetInt("Thistlecombe_BackSound", 0);
//   float timeout = engine::PlayerPrefs::GetFloat("SOCKET_TIMEOUT", 5.0f);
//
// The connection opens on first use and again whenever the persistent folder has changed (another
// simulated platform, another test's folder). Main thread only; the connection is guarded anyway.
//
// A damaged store (SQLite finds it is not a database, finds it corrupt, or its integrity check fails,
// on opening or later) is renamed to "prefs.sqlite.corrupt-<UTC time>", kept for inspection, and
// replaced by a new, empty one; the engine log gets a warning naming both files. A store that cannot
// be opened at all (its folder cannot be made, the path is taken by a folder, no permission) holds
// nothing: reads return their defaults, and every write, like any write that fails, throws
// PreferencesError, so a lost write is never reported as success. The next call tries to open again.

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes are durable already; kept for the scripts that call it.
    static void Save();
    // Closes the connection (the next call reopens it), as a process exit would.
    static void Close();
    // The file the store uses for the current persistent folder.
    static std::string FilePath();
};

}  // namespace engine
