#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/testing/TempDir.h"
#include "runtime/MemoryScriptBundle.h"
#include "runtime/ScriptError.h"
#include "runtime/ScriptLoader.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"

using lua::ScriptError;
using lua::ScriptLoader;
using lua::Value;
using lua::testing::ErrorOf;
using lua::testing::Eval;

namespace {

std::unique_ptr<lua::MemoryScriptBundle> Bundle(std::map<std::string, std::string> files) {
    return std::make_unique<lua::MemoryScriptBundle>(std::move(files));
}

TEST(ScriptLoader, ModuleNamesMapToRelativePaths) {
    struct Case {
        const char* name;
        std::optional<std::string> path;
    } cases[] = {
        {"Logic/Game", "Logic/Game.lua"},
        {"Logic.Game", "Logic/Game.lua"},
        {"Logic/Game.lua", "Logic/Game.lua"},
        {"Logic\\Game", "Logic/Game.lua"},
        {"Main", "Main.lua"},
        {"../Secrets", std::nullopt},
        {"Logic/../../x", std::nullopt},
        {"..", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"C:/Windows/x", std::nullopt},
        {"Logic//Game", std::nullopt},
        {"Logic/", std::nullopt},
        {"", std::nullopt},
        {".lua", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ScriptLoader::ModulePath(c.name), c.path) << c.name;
}

TEST(ScriptLoader, TheNewestLoaderIsCurrentUntilItGoes) {
    auto first = std::make_unique<ScriptLoader>();
    EXPECT_EQ(ScriptLoader::Current(), first.get());
    ScriptLoader privateLoader{ScriptLoader::NotCurrent{}};
    EXPECT_EQ(ScriptLoader::Current(), first.get());
    lua::State state;
    EXPECT_EQ(&state.loader(), first.get());
    first.reset();
    EXPECT_EQ(ScriptLoader::Current(), nullptr);
}

TEST(ScriptLoader, BundleModeReadsRegisteredBundlesInOrderUnderLowerCaseNames) {
    engine::testing::TempDir folder;
    folder.Write("Logic/Game.lua", "return 'loose'");
    ScriptLoader loader;
    loader.AddSearchPath(folder.str());
    loader.SetBundleMode(true);
    loader.RegisterBundle("Lua", Bundle({{"Logic/Game.lua", "return 'lua bundle'"}, {"Only.lua", "return 1"}}));
    loader.RegisterBundle("RuneLib", Bundle({{"Logic/Game.lua", "return 'runelib'"}, {"Rune.lua", "return 2"}}));

    EXPECT_EQ(loader.BundleNames(), (std::vector<std::string>{"lua", "runelib"}));
    EXPECT_NE(loader.FindBundle("RUNELIB"), nullptr);
    EXPECT_EQ(loader.ReadFile("Logic/Game"), "return 'lua bundle'");  // the first registered wins
    EXPECT_EQ(loader.ReadFile("Rune"), "return 2");
    EXPECT_EQ(loader.ReadFile("Missing"), std::nullopt);

    loader.RegisterBundle("LUA", Bundle({{"Logic/Game.lua", "return 'replaced'"}}));  // same name, same place
    EXPECT_EQ(loader.BundleNames(), (std::vector<std::string>{"lua", "runelib"}));
    EXPECT_EQ(loader.ReadFile("Logic.Game"), "return 'replaced'");

    loader.SetBundleMode(false);
    EXPECT_EQ(loader.ReadFile("Logic/Game"), "return 'loose'");
    EXPECT_EQ(loader.ReadFile("Rune"), std::nullopt);
}

TEST(ScriptLoader, SearchPathsAreTriedInOrderAndNamesLeavingThemAreRefused) {
    engine::testing::TempDir root;
    root.Write("first/A.lua", "return 'first'");
    root.Write("second/A.lua", "return 'second'");
    root.Write("second/B.lua", "return 'b'");
    root.Write("Secret.lua", "return 'outside'");
    ScriptLoader loader;
    loader.AddSearchPath(root.str() + "/first");
    loader.AddSearchPath(root.str() + "/second");
    EXPECT_EQ(loader.ReadFile("A"), "return 'first'");
    EXPECT_EQ(loader.ReadFile("B"), "return 'b'");
    EXPECT_EQ(loader.ReadFile("../Secret"), std::nullopt);
    EXPECT_EQ(loader.ReadFile(root.str() + "/Secret"), std::nullopt);
}

TEST(ScriptLoader, TheBaseScriptsAreFoundLast) {
    ScriptLoader loader;
    EXPECT_NE(loader.ReadFile("runtime/event"), std::nullopt);
    loader.SetBundleMode(true);
    loader.RegisterBundle("lua", Bundle({{"runtime/event.lua", "return 'override'"}}));
    EXPECT_EQ(loader.ReadFile("runtime.event"), "return 'override'");
}

class ScriptLoaderStateTest : public ::testing::Test {
protected:
    ScriptLoaderStateTest() {
        loader.SetBundleMode(true);
        loader.RegisterBundle("lua", Bundle({
                                         {"Logic/Game.lua", "Game = { loaded = (Game and Game.loaded or 0) + 1 } return 'game'"},
                                         {"Logic/Util.lua", "return { answer = 42 }"},
                                         {"Logic/Broken.lua", "local x = = 1"},
                                         {"Logic/Fails.lua", "local function f() error('failed at load') end f()"},
                                         {"Logic/UsesUtil.lua", "return require('Logic.Util').answer"},
                                     }));
    }
    ScriptLoader loader;
    lua::State state{&loader};
};

TEST_F(ScriptLoaderStateTest, RequireAndDoFileReadThroughTheLoader) {
    EXPECT_EQ(Eval(state, "return require('Logic/UsesUtil')").AsInteger(), 42);
    EXPECT_TRUE(Eval(state, "return require('Logic.Util') == require('Logic.Util')").AsBool());  // cached
    EXPECT_EQ(state.DoFile("Logic/Game"), (std::vector<Value>{"game"}));
    state.DoFile("Logic.Game");  // DoFile runs the file every time
    EXPECT_EQ(Eval(state, "return Game.loaded").AsInteger(), 2);
}

TEST_F(ScriptLoaderStateTest, DoFileErrorsReachTheCaller) {
    struct Case {
        const char* name;
        ScriptError::Kind kind;
        const char* message;
    } cases[] = {
        {"Logic/Missing", ScriptError::Kind::NotFound, "cannot find the script 'Logic/Missing' (Logic/Missing.lua)"},
        {"../Logic/Game", ScriptError::Kind::NotFound, "refused script name '../Logic/Game'"},
        {"Logic/Broken", ScriptError::Kind::Syntax, "Logic/Broken.lua:1:"},
        {"Logic/Fails", ScriptError::Kind::Runtime, "Logic/Fails.lua:1: failed at load"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            state.DoFile(c.name);
            ADD_FAILURE() << "expected a ScriptError";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
            if (c.kind == ScriptError::Kind::Runtime) {
                EXPECT_NE(e.traceback().find("Logic/Fails.lua:1: in function 'f'"), std::string::npos) << e.traceback();
            }
        }
    }
}

TEST_F(ScriptLoaderStateTest, RequireReportsMissingRefusedAndBrokenModules) {
    EXPECT_NE(ErrorOf(state, "require('Logic/Missing')").find("no script 'Logic/Missing.lua' in the script loader"),
              std::string::npos);
    EXPECT_NE(ErrorOf(state, "require('../x')").find("the script loader refuses the name '../x'"), std::string::npos);
    EXPECT_NE(ErrorOf(state, "require('Logic/Broken')").find("error loading module 'Logic/Broken' from 'Logic/Broken.lua'"),
              std::string::npos);
    // Files on disk are not reachable through the standard searchers either.
    EXPECT_NE(ErrorOf(state, "require('socket')").find("module 'socket' not found"), std::string::npos);
}

}  // namespace
