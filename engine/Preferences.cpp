#include "engine/Preferences.h"

#include <sqlite3.h>

#include <filesystem>
#include <mutex>

#include "engine/Application.h"

namespace engine {

namespace {

enum class ValueType : int { Int = 0, Float = 1, String = 2 };

// The one connection of the process and its prepared statements.
class Store {
public:
    ~Store() { CloseLocked(); }

    std::mutex mutex;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;

    // Opens the file of the current persistent folder unless it is open already. Caller holds `mutex`.
    void EnsureOpen() {
        const std::string wanted = PlayerPrefs::FilePath();
        if (_db && wanted == _path) return;
        CloseLocked();
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(wanted).parent_path(), ec);
        if (ec) throw PreferencesError("PlayerPrefs: cannot create the folder of " + wanted + ": " + ec.message());
        try {
            const int rc = sqlite3_open_v2(wanted.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            _path = wanted;
            if (rc != SQLITE_OK) Fail("cannot open");
            sqlite3_busy_timeout(_db, 2000);
            Exec("PRAGMA journal_mode=DELETE");
            Exec("PRAGMA synchronous=FULL");
            Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                 "WITHOUT ROWID");
            Prepare(get, "SELECT type, value FROM prefs WHERE key = ?1");
            Prepare(set, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?1, ?2, ?3)");
            Prepare(erase, "DELETE FROM prefs WHERE key = ?1");
            Prepare(eraseAll, "DELETE FROM prefs");
        } catch (...) {
            CloseLocked();
            throw;
        }
    }

    void CloseLocked() {
        for (sqlite3_stmt** s : {&get, &set, &erase, &eraseAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (_db) sqlite3_close(_db);
        _db = nullptr;
        _path.clear();
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw PreferencesError("PlayerPrefs: " + what + " " + _path + ": " +
                               (_db ? sqlite3_errmsg(_db) : "out of memory"));
    }

private:
    void Exec(const char* sql) {
        if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(std::string("cannot run ") + sql + " on");
    }
    void Prepare(sqlite3_stmt*& statement, const char* sql) {
        if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            Fail("cannot prepare a statement on");
    }

    sqlite3* _db = nullptr;
    std::string _path;
};

Store& TheStore() {
    static Store store;
    return store;
}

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

// Runs `bind` then the statement to its end, as one durable transaction.
template <class Bind>
void Write(sqlite3_stmt* Store::*which, std::string_view key, Bind&& bind) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.EnsureOpen();
    Use use(store.*which);
    BindKey(*use, key);
    bind(*use);
    if (sqlite3_step(*use) != SQLITE_DONE) store.Fail("cannot write '" + std::string(key) + "' to");
}

// Calls `read(statement)` when `key` holds a value of `type`; returns whether it did.
template <class Read>
bool Lookup(std::string_view key, ValueType type, bool anyType, Read&& read) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.EnsureOpen();
    Use use(store.get);
    BindKey(*use, key);
    const int rc = sqlite3_step(*use);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) store.Fail("cannot read '" + std::string(key) + "' from");
    if (!anyType && sqlite3_column_int(*use, 0) != static_cast<int>(type)) return false;
    read(*use);
    return true;
}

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
    Write(&Store::set, key, [&](sqlite3_stmt* s) {
        sqlite3_bind_int(s, 2, static_cast<int>(ValueType::Int));
        sqlite3_bind_int(s, 3, value);
    });
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Write(&Store::set, key, [&](sqlite3_stmt* s) {
        sqlite3_bind_int(s, 2, static_cast<int>(ValueType::Float));
        sqlite3_bind_double(s, 3, value);
    });
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Write(&Store::set, key, [&](sqlite3_stmt* s) {
        sqlite3_bind_int(s, 2, static_cast<int>(ValueType::String));
        BindText(s, 3, value);
    });
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Write(&Store::erase, key, [](sqlite3_stmt*) {});
}

void PlayerPrefs::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.EnsureOpen();
    Use use(store.eraseAll);
    if (sqlite3_step(*use) != SQLITE_DONE) store.Fail("cannot clear");
}

void PlayerPrefs::Save() {}

void PlayerPrefs::Close() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.CloseLocked();
}

}  // namespace engine
