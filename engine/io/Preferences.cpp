#include "engine/io/Preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/WallClock.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

enum class ValueType : int { Int = 0, Float = 1, String = 2 };

bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// A failure of the SQLite connection, with its result code, so that damage can be told apart from
// a store that is merely out of reach.
struct StoreFailure {
    int rc;
    std::string message;
};

// "20231114T221320", from the wall clock in UTC.
std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

// The one connection of the process and its prepared statements. Every public operation holds
// `mutex`; what it has to log is logged after the lock is released (a log listener may read
// preferences).
class Store {
public:
    ~Store() { CloseLocked(); }

    std::mutex mutex;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;

    // Opens the file of the current persistent folder unless it is open already. A damaged file is
    // moved aside and replaced by a new store. Returns false, with the reason in OpenError(), when the
    // store cannot be opened; the next call tries again. Warnings to log go to `warnings`.
    bool TryOpen(std::vector<std::string>& warnings) {
        const std::string wanted = PlayerPrefs::FilePath();
        if (_db && wanted == _path) return true;
        CloseLocked();
        _path = wanted;
        std::optional<StoreFailure> failure = OpenAt(wanted);
        if (failure && IsDamage(failure->rc)) {
            const std::string reason = failure->message;
            if (std::string aside; MoveAside(wanted, aside, failure)) {
                warnings.push_back("PlayerPrefs: the store " + wanted + " is damaged (" + reason + "); moved it to " +
                                   aside + " and started a new one");
                failure = OpenAt(wanted);
            }
        }
        if (!failure) {
            _openError.clear();
            return true;
        }
        CloseLocked();
        _path = wanted;
        if (_openError != failure->message)
            warnings.push_back("PlayerPrefs: " + failure->message +
                               "; reads give their defaults and writes fail until it can be opened");
        _openError = failure->message;
        return false;
    }

    // Moves the damaged store aside and opens a new one, after a statement reported damage.
    bool Recover(const std::string& reason, std::vector<std::string>& warnings) {
        const std::string path = _path;
        CloseLocked();
        std::optional<StoreFailure> failure = StoreFailure{SQLITE_CORRUPT, reason};
        std::string aside;
        if (!MoveAside(path, aside, failure)) {
            _openError = failure->message;
            warnings.push_back("PlayerPrefs: " + failure->message);
            return false;
        }
        warnings.push_back("PlayerPrefs: the store " + path + " is damaged (" + reason + "); moved it to " + aside +
                           " and started a new one");
        return TryOpen(warnings);
    }

    const std::string& OpenError() const { return _openError; }

    void CloseLocked() {
        for (sqlite3_stmt** s : {&get, &set, &erase, &eraseAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (_db) sqlite3_close(_db);
        _db = nullptr;
        _path.clear();
    }

    int ErrorCode() const { return _db ? sqlite3_extended_errcode(_db) : SQLITE_NOMEM; }

    std::string Describe(const std::string& what) const {
        return what + " " + _path + ": " + (_db ? sqlite3_errmsg(_db) : "out of memory");
    }

    [[noreturn]] void Fail(const std::string& what) const { throw PreferencesError("PlayerPrefs: " + Describe(what)); }

private:
    // Opens `path` and readies it; on failure leaves the connection closed and says why.
    std::optional<StoreFailure> OpenAt(const std::string& path) {
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
        if (ec) return StoreFailure{SQLITE_CANTOPEN, "cannot create the folder of " + path + ": " + ec.message()};
        _path = path;
        const int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        std::optional<StoreFailure> failure;
        if (rc != SQLITE_OK) failure = StoreFailure{rc, Describe("cannot open")};
        else failure = Ready();
        if (failure) {
            CloseLocked();
            _path = path;
        }
        return failure;
    }

    std::optional<StoreFailure> Ready() {
        sqlite3_busy_timeout(_db, 2000);
        for (const char* sql : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL"})
            if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                return StoreFailure{ErrorCode(), Describe(std::string("cannot run ") + sql + " on")};
        if (auto damage = QuickCheck()) return damage;
        if (sqlite3_exec(_db,
                         "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                         "value) WITHOUT ROWID",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            return StoreFailure{ErrorCode(), Describe("cannot create the table in")};
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&get, "SELECT type, value FROM prefs WHERE key = ?1"},
            {&set, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?1, ?2, ?3)"},
            {&erase, "DELETE FROM prefs WHERE key = ?1"},
            {&eraseAll, "DELETE FROM prefs"},
        };
        for (auto [statement, sql] : statements)
            if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK)
                return StoreFailure{ErrorCode(), Describe("cannot prepare a statement on")};
        return std::nullopt;
    }

    // SQLite's quick integrity check; a store that fails it counts as damaged.
    std::optional<StoreFailure> QuickCheck() {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(_db, "PRAGMA quick_check(1)", -1, &check, nullptr) != SQLITE_OK)
            return StoreFailure{ErrorCode(), Describe("cannot check")};
        std::string verdict;
        int rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            verdict = text ? text : "";
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            rc = SQLITE_OK;
        }
        sqlite3_finalize(check);
        if (rc != SQLITE_OK && rc != SQLITE_DONE) return StoreFailure{ErrorCode(), Describe("cannot check")};
        if (verdict != "ok") return StoreFailure{SQLITE_CORRUPT, "the integrity check of " + _path + " failed: " + verdict};
        return std::nullopt;
    }

    // Renames the store (and a journal beside it) to "<path>.corrupt-<time>", keeping it for whoever
    // wants to look at it. On failure `failure` says why and the file stays where it is.
    static bool MoveAside(const std::string& path, std::string& aside, std::optional<StoreFailure>& failure) {
        const std::string base = path + ".corrupt-" + TimeStamp();
        aside = base;
        std::error_code ec;
        for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
        fs::rename(path, aside, ec);
        if (ec) {
            failure = StoreFailure{SQLITE_CANTOPEN, "the store " + path + " is damaged (" + failure->message +
                                                        ") and cannot be moved aside: " + ec.message()};
            return false;
        }
        if (fs::exists(path + "-journal", ec)) fs::rename(path + "-journal", aside + "-journal", ec);
        return true;
    }

    sqlite3* _db = nullptr;
    std::string _path;
    std::string _openError;  // why the last open failed; empty after a success
};

Store& TheStore() {
    static Store store;
    return store;
}

// Holds the store's lock for one operation and logs the operation's warnings once it is released.
class Session {
public:
    Session() : _lock(TheStore().mutex) {}
    ~Session() {
        _lock.unlock();
        for (const auto& warning : warnings) Debug::LogWarning(warning);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Store& store() { return TheStore(); }
    std::vector<std::string> warnings;

private:
    std::unique_lock<std::mutex> _lock;
};

// Resets a statement (and its bindings) on every way out, so the next use starts clean.
class Use {
public:
    explicit Use(sqlite3_stmt* statement) : _s(statement) {}
    ~Use() {
        sqlite3_reset(_s);
        sqlite3_clear_bindings(_s);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    sqlite3_stmt* operator*() const { return _s; }

private:
    sqlite3_stmt* _s;
};

// An empty view may have no data pointer, which SQLite would bind as NULL rather than as "".
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void BindKey(sqlite3_stmt* s, std::string_view key) { BindText(s, 1, key); }

// Runs `bind` then the statement `which` to its end, as one durable transaction. A store found
// damaged is replaced and the write made again in the new one.
template <class Bind>
void Write(sqlite3_stmt* Store::*which, const std::string& what, Bind&& bind) {
    Session session;
    Store& store = session.store();
    if (!store.TryOpen(session.warnings))
        throw PreferencesError("PlayerPrefs: cannot " + what + ": " + store.OpenError());
    for (int attempt = 0;; ++attempt) {
        int rc;
        {
            Use use(store.*which);
            bind(*use);
            rc = sqlite3_step(*use);
        }
        if (rc == SQLITE_DONE) return;
        if (attempt > 0 || !IsDamage(store.ErrorCode())) store.Fail("cannot " + what + " in");
        if (!store.Recover(store.Describe("damage found when writing to"), session.warnings))
            throw PreferencesError("PlayerPrefs: cannot " + what + ": " + store.OpenError());
    }
}

// Calls `read(statement)` when `key` holds a value of `type` (of any type when `anyType`); returns
// whether it did. A store that cannot be opened holds nothing; one found damaged is replaced, empty.
template <class Read>
bool Lookup(std::string_view key, ValueType type, bool anyType, Read&& read) {
    Session session;
    Store& store = session.store();
    if (!store.TryOpen(session.warnings)) return false;
    {
        Use use(store.get);
        BindKey(*use, key);
        const int rc = sqlite3_step(*use);
        if (rc == SQLITE_DONE) return false;
        if (rc == SQLITE_ROW) {
            if (!anyType && sqlite3_column_int(*use, 0) != static_cast<int>(type)) return false;
            read(*use);
            return true;
        }
        if (!IsDamage(store.ErrorCode())) store.Fail("cannot read '" + std::string(key) + "' from");
    }
    store.Recover(store.Describe("damage found when reading from"), session.warnings);
    return false;
}

std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

}  // namespace

std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/prefs.sqlite"; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    int value = defaultValue;
    Lookup(key, ValueType::Int, false, [&](sqlite3_stmt* s) { value = sqlite3_column_int(s, 1); });
    return value;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    float value = defaultValue;
    Lookup(key, ValueType::Float, false, [&](sqlite3_stmt* s) { value = static_cast<float>(sqlite3_column_double(s, 1)); });
    return value;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value(defaultValue);
    Lookup(key, ValueType::String, false, [&](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        value.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
    });
    return value;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Lookup(key, ValueType::Int, true, [](sqlite3_stmt*) {});
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Write(&Store::set, "save " + Quoted(key), [&](sqlite3_stmt* s) {
        BindKey(s, key);
        sqlite3_bind_int(s, 2, static_cast<int>(ValueType::Int));
        sqlite3_bind_int(s, 3, value);
    });
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Write(&Store::set, "save " + Quoted(key), [&](sqlite3_stmt* s) {
        BindKey(s, key);
        sqlite3_bind_int(s, 2, static_cast<int>(ValueType::Float));
        sqlite3_bind_double(s, 3, value);
    });
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Write(&Store::set, "save " + Quoted(key), [&](sqlite3_stmt* s) {
        BindKey(s, key);
        sqlite3_bind_int(s, 2, static_cast<int>(ValueType::String));
        BindText(s, 3, value);
    });
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Write(&Store::erase, "delete " + Quoted(key), [&](sqlite3_stmt* s) { BindKey(s, key); });
}

void PlayerPrefs::DeleteAll() {
    Write(&Store::eraseAll, "delete every key", [](sqlite3_stmt*) {});
}

void PlayerPrefs::Save() {}

void PlayerPrefs::Close() {
    Session session;
    session.store().CloseLocked();
}

}  // namespace engine
