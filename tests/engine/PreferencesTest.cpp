#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/Preferences.h"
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

TEST(PlayerPrefs, AStoreThatCannotBeOpenedThrowsInsteadOfLosingWrites) {
    World world;
    // A plain file where the persistent folder's parent should be.
    std::ofstream(world.root().path() / "blocker") << "x";
    engine::ApplicationSettings settings = engine::Application::settings();
    settings.root = (world.root().path() / "blocker").string();
    engine::Application::Configure(settings);
    EXPECT_THROW(PlayerPrefs::SetInt("k", 1), engine::PreferencesError);
    EXPECT_THROW(PlayerPrefs::GetInt("k"), engine::PreferencesError);
    PlayerPrefs::Close();
}
