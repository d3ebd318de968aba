// The asset bundle manager as the scripts see it: real scripts in a LuaJIT state with every host
// binding, reaching the manager through LuaHelper.GetResourceManager.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "runtime/ScriptError.h"
#include "tests/script/ResourceManagerFixture.h"

using thistle::testing::Prefab;
using thistle::testing::TextFile;
using Strings = std::vector<std::string>;

namespace {

class ResourceManagerScriptTest : public thistle::testing::ResourceManagerFixture {
protected:
    void SetUp() override {
        WriteManifest({{"ui/main.abpack", {"common/atlas.abpack"}}, {"common/atlas.abpack", {}}});
        WriteBundle("ui/main.abpack", {Prefab("MainPanel"), TextFile("title.txt", "Welcome")});
        WriteBundle("common/atlas.abpack", {TextFile("colors.txt", "red")});
        Lua().DoString(R"(
            calls = {}
            function record(text) calls[#calls + 1] = text end
            resources = Thistlecombe.LuaHelper.GetResourceManager()
        )");
    }

    // The script's record, joined by ",".
    std::string Calls() { return Lua().DoString("return table.concat(calls, ',')").at(0).AsString(); }
    bool RunUntilCalls(std::size_t count) {
        return RunUntil([&] { return Lua().DoString("return #calls").at(0).AsInteger() >= static_cast<std::int64_t>(count); });
    }
};

TEST_F(ResourceManagerScriptTest, AScriptInitializesLoadsAndInstantiatesAPrefab) {
    Lua().DoString(R"(
        resources:Initialize("hall", function()
            record("ready")
            resources:LoadPrefab("main.abpack", "MainPanel", function(objects)
                local go = objects[1]:Instantiate()
                record(#objects .. ":" .. go.name)
            end)
        end)
    )");
    ASSERT_TRUE(RunUntilCalls(2)) << Calls();
    EXPECT_EQ(Calls(), "ready,1:MainPanel");
    EXPECT_NE(world->engine().Find("MainPanel"), nullptr);  // the instance is in the scene
}

TEST_F(ResourceManagerScriptTest, TheScriptFunctionGetsTheObjectsWithNoneForAMissingAssetAndItsParam) {
    InitializeHall();
    Lua().DoString(R"(
        local owner = { name = "owner" }
        resources:LoadTextAsset("main.abpack", { "title.txt", "nothing.txt", "title.txt" }, function(objects, param)
            record(table.maxn(objects) .. ":" .. objects[1].text .. ":" .. tostring(objects[2]) .. ":" ..
                   tostring(objects[1] == objects[3]) .. ":" .. param[1] .. ":" .. param[2].name)
        end, { 7, owner })
    )");
    ASSERT_TRUE(RunUntilCalls(1));
    EXPECT_EQ(Calls(), "3:Welcome:nil:true:7:owner");
}

TEST_F(ResourceManagerScriptTest, ThoroughUnloadDestroysObjectsTheScriptStillHolds) {
    InitializeHall();
    Lua().DoString(R"(
        resources:LoadTextAsset("main.abpack", { "title.txt" }, function(objects) held = objects[1]; record("loaded") end)
    )");
    ASSERT_TRUE(RunUntilCalls(1));
    Lua().DoString(R"(
        resources:UnloadAssetBundle("main.abpack")
        record("kept:" .. held.text)
        resources:LoadTextAsset("main.abpack", { "title.txt" }, function(objects) held = objects[1]; record("again") end)
    )");
    ASSERT_TRUE(RunUntilCalls(3));
    Lua().DoString(R"(
        resources:UnloadAssetBundle("main.abpack", true)
        local ok, message = pcall(function() return held.text end)
        record("after:" .. tostring(ok) .. ":" .. tostring(message))
    )");
    const std::string calls = Calls();
    EXPECT_EQ(calls.rfind("loaded,kept:Welcome,again,after:false:", 0), 0u) << calls;
    EXPECT_NE(calls.find("destroyed"), std::string::npos) << calls;
}

TEST_F(ResourceManagerScriptTest, ACallbackThatRaisesIsLoggedAndLaterRequestsAreStillServed) {
    InitializeHall();
    Lua().DoString(R"(
        resources:LoadTextAsset("main.abpack", { "title.txt" }, function() error("callback broke") end, nil)
        resources:LoadTextAsset("main.abpack", { "title.txt" }, function(objects) record("second:" .. objects[1].text) end, nil)
    )");
    ASSERT_TRUE(RunUntilCalls(1));
    EXPECT_EQ(Calls(), "second:Welcome");
    const auto exceptions = EngineLog(engine::LogType::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("callback broke"), std::string::npos) << exceptions[0];
    // The queue has ended: a later load starts a new one and is served too.
    Lua().DoString(R"(
        resources:LoadTextAsset("atlas.abpack", { "colors.txt" }, function(objects) record("third:" .. objects[1].text) end)
    )");
    ASSERT_TRUE(RunUntilCalls(2));
    EXPECT_EQ(Calls(), "second:Welcome,third:red");
}

TEST_F(ResourceManagerScriptTest, AnUnknownShortNameIsAScriptError) {
    InitializeHall();
    for (const char* code : {R"(resources:LoadPrefab("nothing.abpack", "X", function() end))",
                             R"(resources:LoadSprite("nothing.abpack", { "X" }, function() end, nil))",
                             R"(resources:UnloadAssetBundle("nothing.abpack"))"}) {
        try {
            Lua().DoString(code);
            ADD_FAILURE() << "no error from " << code;
        } catch (const lua::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("'nothing.abpack' is not listed in the hall manifest"), std::string::npos)
                << e.what();
        }
    }
    EXPECT_EQ(errors, Strings(3, "GetRealAssetPath Error:>>nothing.abpack"));
}

}  // namespace
