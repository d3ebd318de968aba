#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/Preferences.h"
#include "engine/testing/World.h"

using engine::PlayerPrefs;
using engine::testing::World;

namespace {

// Every test gets its own persistent folder (the world's) and ends with the connection closed.
class PlayerPrefsTest : public ::testing::Test {
protected:
    ~PlayerPrefsTest() override { PlayerPrefs::Close(); }
    World world;
};

// Reads a key through a second, independent connection, as another process would.
std::string ReadElsewhere(const std::string& key) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(PlayerPrefs::FilePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr), SQLITE_OK);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string value = "<absent>";
    if (sqlite3_step(s) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
}

}  // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
    PlayerPrefs::SetInt("Thistlecombe_BackSound", 0);
    PlayerPrefs::SetFloat("SOCKET_TIMEOUT", 7.25f);
    PlayerPrefs::SetString("name", std::string("玩家\0one", 10));
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("Thistlecombe_BackSound", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("SOCKET_TIMEOUT", 5.0f), 7.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), std::string("玩家\0one", 10));
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
}

TEST_F(PlayerPrefsTest, EachGetterSeesOnlyItsOwnTypeAndOtherwiseTheDefault) {
    PlayerPrefs::SetInt("int", 42);
    PlayerPrefs::SetFloat("float", 0.5f);
    PlayerPrefs::SetString("string", "text");
    const struct {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    } cases[] = {
        {"int", 42, -1.0f, "-"},
        {"float", -1, 0.5f, "-"},
        {"string", -1, -1.0f, "text"},
        {"missing", -1, -1.0f, "-"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "-"), c.asString) << c.key;
        EXPECT_EQ(PlayerPrefs::HasKey(c.key), std::string(c.key) != "missing") << c.key;
    }
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheValueAndItsType) {
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::SetString("k", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "now text");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteKey("never there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c", 9), 9);
}

TEST_F(PlayerPrefsTest, AWriteIsInTheFileBeforeTheCallReturns) {
    PlayerPrefs::SetInt("SOCKET_TIMEOUT_TRIES", 3);
    EXPECT_EQ(ReadElsewhere("SOCKET_TIMEOUT_TRIES"), "3");
    PlayerPrefs::SetString("s", "written");
    EXPECT_EQ(ReadElsewhere("s"), "written");
    PlayerPrefs::DeleteKey("s");
    EXPECT_EQ(ReadElsewhere("s"), "<absent>");
    PlayerPrefs::Save();
}

TEST(PlayerPrefs, FollowsThePersistentFolder) {
    {
        World first;
        PlayerPrefs::SetInt("k", 1);
        EXPECT_EQ(PlayerPrefs::FilePath(), engine::Application::persistentDataPath() + "/prefs.sqlite");
    }
    {
        World second(engine::RuntimePlatform::Android);
        EXPECT_FALSE(PlayerPrefs::HasKey("k"));
        PlayerPrefs::SetInt("k", 2);
        EXPECT_EQ(ReadElsewhere("k"), "2");
    }
    PlayerPrefs::Close();
}

// Ways to make the store impossible to open; they hold for root too, unlike file permissions.
struct Unopenable {
    const char* name;
    std::function<void(const World&)> block;
};

const Unopenable unopenableCases[] = {
    // A plain file where the persistent folder's parent should be: the folder cannot be made.
    {"FolderCannotBeMade",
     [](const World& world) {
         std::ofstream(world.root().path() / "blocker") << "x";
         engine::ApplicationSettings settings = engine::Application::settings();
         settings.root = (world.root().path() / "blocker").string();
         engine::Application::Configure(settings);
     }},
    // A folder where the store's file should be.
    {"StorePathIsAFolder",
     [](const World&) { std::filesystem::create_directories(PlayerPrefs::FilePath() + "/inside"); }},
};

TEST(PlayerPrefs, AStoreThatCannotBeOpenedGivesDefaultsAndRefusesWrites) {
    for (const auto& c : unopenableCases) {
        SCOPED_TRACE(c.name);
        World world;
        c.block(world);
        std::vector<engine::LogEntry> entries;
        engine::ScopedLogListener listen([&](const engine::LogEntry& e) { entries.push_back(e); });
        engine::Debug::SetEcho(false);
        EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 7);
        EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
        EXPECT_EQ(PlayerPrefs::GetString("k", "fallback"), "fallback");
        EXPECT_FALSE(PlayerPrefs::HasKey("k"));
        for (const auto& write : std::vector<std::function<void()>>{
                 [] { PlayerPrefs::SetInt("k", 1); }, [] { PlayerPrefs::SetFloat("k", 1); },
                 [] { PlayerPrefs::SetString("k", "v"); }, [] { PlayerPrefs::DeleteKey("k"); },
                 [] { PlayerPrefs::DeleteAll(); }}) {
            try {
                write();
                ADD_FAILURE() << "a write to a store that cannot be opened reported success";
            } catch (const engine::PreferencesError& e) {
                EXPECT_NE(std::string(e.what()).find(PlayerPrefs::FilePath()), std::string::npos) << e.what();
            }
        }
        engine::Debug::SetEcho(true);
        // Said once, not on every call.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].type, engine::LogType::Warning);
        EXPECT_NE(entries[0].condition.find(PlayerPrefs::FilePath()), std::string::npos) << entries[0].condition;
        PlayerPrefs::Close();
    }
}

TEST(PlayerPrefs, AStoreThatBecomesReachableIsUsedFromTheNextCall) {
    World world;
    std::filesystem::create_directories(PlayerPrefs::FilePath());
    engine::Debug::SetEcho(false);
    EXPECT_THROW(PlayerPrefs::SetInt("k", 1), engine::PreferencesError);
    engine::Debug::SetEcho(true);
    std::filesystem::remove(PlayerPrefs::FilePath());
    PlayerPrefs::SetInt("k", 2);
    EXPECT_EQ(ReadElsewhere("k"), "2");
    PlayerPrefs::Close();
}

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes, std::streamoff at = -1) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out | (at < 0 ? std::ios::trunc : std::ios::openmode{}));
    if (at >= 0) out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Garbage(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 131 + 7) % 251);
    return bytes;
}

// Ways a store gets damaged, each leaving the file damaged before the next use.
struct Damage {
    const char* name;
    std::function<void()> apply;
};

const Damage damageCases[] = {
    // Not a database at all.
    {"GarbageBytes", [] { WriteBytes(PlayerPrefs::FilePath(), Garbage(5000)); }},
    // A real store whose table page was overwritten: it opens, but the integrity check fails.
    {"DamagedTablePage",
     [] {
         for (int i = 0; i < 20; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
         PlayerPrefs::Close();
         WriteBytes(PlayerPrefs::FilePath(), std::string(16, '\xff'), 4096 + 4);
     }},
    // Damaged behind an open connection: found by the next statement, not on opening.
    {"DamagedWhileOpen",
     [] {
         PlayerPrefs::SetInt("before", 1);
         WriteBytes(PlayerPrefs::FilePath(), Garbage(8192));
     }},
};

}  // namespace

TEST(PlayerPrefs, ADamagedStoreIsMovedAsideAndANewOneStarted) {
    for (const auto& c : damageCases) {
        SCOPED_TRACE(c.name);
        World world;
        std::filesystem::create_directories(engine::Application::persistentDataPath());
        c.apply();
        const std::string damaged = ReadBytes(PlayerPrefs::FilePath());
        const std::string aside = PlayerPrefs::FilePath() + ".corrupt-20231114T221320";
        std::vector<engine::LogEntry> entries;
        engine::ScopedLogListener listen([&](const engine::LogEntry& e) { entries.push_back(e); });
        engine::Debug::SetEcho(false);
        EXPECT_EQ(PlayerPrefs::GetInt("key3", -1), -1);
        engine::Debug::SetEcho(true);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].type, engine::LogType::Warning);
        EXPECT_NE(entries[0].condition.find(PlayerPrefs::FilePath() + " "), std::string::npos) << entries[0].condition;
        EXPECT_NE(entries[0].condition.find(aside), std::string::npos) << entries[0].condition;
        // Kept as it was, under the new name.
        EXPECT_EQ(ReadBytes(aside), damaged);
        // The new store works and stays.
        PlayerPrefs::SetInt("after", 2);
        EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
        EXPECT_EQ(ReadElsewhere("after"), "2");
        PlayerPrefs::Close();
        EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
        EXPECT_EQ(entries.size(), 1u);
        PlayerPrefs::Close();
    }
}

TEST(PlayerPrefs, AWriteToADamagedStoreLandsInTheNewOne) {
    World world;
    std::filesystem::create_directories(engine::Application::persistentDataPath());
    WriteBytes(PlayerPrefs::FilePath(), Garbage(5000));
    engine::Debug::SetEcho(false);
    PlayerPrefs::SetString("s", "kept");
    engine::Debug::SetEcho(true);
    EXPECT_EQ(ReadElsewhere("s"), "kept");
    EXPECT_TRUE(std::filesystem::exists(PlayerPrefs::FilePath() + ".corrupt-20231114T221320"));
    PlayerPrefs::Close();
}

TEST(PlayerPrefs, SecondDamageInOneSecondGetsItsOwnName) {
    World world;
    std::filesystem::create_directories(engine::Application::persistentDataPath());
    engine::Debug::SetEcho(false);
    for (int i = 0; i < 2; ++i) {
        WriteBytes(PlayerPrefs::FilePath(), Garbage(5000 + static_cast<std::size_t>(i)));
        PlayerPrefs::Close();
        PlayerPrefs::SetInt("k", i);
    }
    engine::Debug::SetEcho(true);
    const std::string base = PlayerPrefs::FilePath() + ".corrupt-20231114T221320";
    EXPECT_EQ(ReadBytes(base).size(), 5000u);
    EXPECT_EQ(ReadBytes(base + "-2").size(), 5001u);
    PlayerPrefs::Close();
}
