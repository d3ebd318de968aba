// Runs the script-level tests of tests/lua inside a started host: each file returns a table of test
// functions, and every function must run without error.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "HostFixture.h"
#include "util/TimeoutAsyncOperation.h"

using thistle::testing::HostFixture;
using thistle::testing::kRecordingGame;
namespace fs = std::filesystem;

namespace {

// Runs one file's tests; `expect_eq(actual, expected, what)` is there for them to use.
const char* kRunner = R"(
local file = ...
function expect_eq(actual, expected, what)
    if actual ~= expected then
        error(string.format("%s: expected %s, got %s", what or "value", tostring(expected), tostring(actual)), 2)
    end
end
local tests = dofile(file)
local names = {}
for name in pairs(tests) do names[#names + 1] = name end
table.sort(names)
local failures = {}
for _, name in ipairs(names) do
    local ok, err = xpcall(tests[name], debug.traceback)
    if not ok then failures[#failures + 1] = name .. ": " .. tostring(err) end
end
return #names, table.concat(failures, "\n")
)";

std::vector<std::string> LuaTestFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::path(THISTLE_SOURCE_DIR) / "tests" / "lua"))
        if (entry.path().extension() == ".lua") files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

class LuaScripts : public HostFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(LuaScripts, AllPass) {
    WriteScript("Logic/Game.lua", kRecordingGame);
    StartHost();
    RunStartup();
    Lua().lua()->DoString(std::string("LuaTestRunner = function(...) ") + kRunner + " end");
    const auto file = (fs::path(THISTLE_SOURCE_DIR) / "tests" / "lua" / GetParam()).string();
    auto results = Lua().CallFunction("LuaTestRunner", {file});
    ASSERT_TRUE(results && results->size() == 2);
    EXPECT_GT((*results)[0].AsNumber(), 0) << "no test functions in " << GetParam();
    EXPECT_EQ((*results)[1].AsString(), "") << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Files, LuaScripts, ::testing::ValuesIn(LuaTestFiles()),
                         [](const auto& info) { return fs::path(info.param).stem().string(); });

namespace {
struct Operation : engine::AsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
};
}  // namespace

TEST_F(LuaScripts, TimeoutWrapperWorksWithScriptCoroutines) {
    WriteScript("Logic/Game.lua", std::string(kRecordingGame) + R"(
function Game.Wait(op, seconds)
    coroutine.start(function()
        local w = TimeoutAsyncOperation.New(op, seconds)
        coroutine.www(w)
        calls[#calls + 1] = "timeout:" .. tostring(w.IsTimeout)
    end)
end
)");
    StartHost();
    RunStartup();
    auto slow = std::make_shared<Operation>();
    auto quick = std::make_shared<Operation>();
    Lua().CallFunction("Game.Wait", {lua::Value(std::static_pointer_cast<engine::AsyncOperation>(slow)), 2});
    Lua().CallFunction("Game.Wait", {lua::Value(std::static_pointer_cast<engine::AsyncOperation>(quick)), 2});
    world->RunFrames(5);
    quick->done = true;
    world->RunFor(3.0);
    EXPECT_EQ(Calls(), "OnInitOK,timeout:false,timeout:true");
}
