// engine.WebRequest as scripts use it: a coroutine sends GET and POST requests with headers to servers
// on 127.0.0.1, waits with coroutine.www and reads the text, the bytes or a texture.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/image/Texture2D.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/World.h"
#include "runtime/BindingRegistry.h"
#include "runtime/RoutineRunner.h"
#include "runtime/State.h"
#include "tests/engine/image/MediaFiles.h"
#include "tests/engine/web/EchoServer.h"
#include "tests/runtime/LuaTestSupport.h"
#include "tools/devserver/ResourceServer.h"

namespace {

class Runner : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("WebRequestTestRunner")
};

class WebRequestBindingTest : public ::testing::Test {
protected:
    WebRequestBindingTest() {
        state.OpenLibs();
        lua::BindingRegistry::BindAll(state);
        state.Start();
        const auto png = media::Png(4, 3);
        std::ofstream(served.str() + "/logo.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        state.DoString("ECHO = '" + echo.Url("/echo") + "'; PICTURE = '" + files->Url("/logo.png") +
                       "'; MISSING = '" + files->Url("/missing.png") + "'");
    }
    lua::Value Eval(const std::string& code) { return lua::testing::Eval(state, code); }
    void RunUntilDone() {
        ASSERT_TRUE(world.RunUntilWithin([&] { return Eval("return done == true").AsBool(); }, 20));
    }

    lua::testing::LogRecorder log;
    engine::testing::TempDir served;
    engine::testing::EchoServer echo;
    std::unique_ptr<devserver::ResourceServer> files = [this] {
        devserver::ResourceServerOptions options;
        options.root = served.path();
        return std::make_unique<devserver::ResourceServer>(options);
    }();
    // After the servers, so that its connections close before they stop.
    engine::testing::World world;
    lua::State state;
    Runner& owner = world.Host().AddComponent<Runner>();
    lua::RoutineRunner runner{state, owner};
};

TEST_F(WebRequestBindingTest, CoroutinePostsWithHeadersAndReadsTheAnswer) {
    state.DoString(R"(
        coroutine.start(function()
            local request = engine.WebRequest.Post(ECHO, "seat=3", "application/x-www-form-urlencoded")
            request:SetRequestHeader("X-Table", "8812")
            request:Send()
            coroutine.www(request)
            method, result, code, answer = request.method, request.result, request.responseCode, request.text
            local get = engine.WebRequest.Get(ECHO)
            get:Send()
            coroutine.www(get)
            bytes = get.bytes
            done = true
        end)
    )");
    RunUntilDone();
    EXPECT_EQ(Eval("return method").AsString(), "POST");
    EXPECT_EQ(Eval("return result == engine.WebRequest.Result.Success").AsBool(), true);
    EXPECT_EQ(Eval("return code").AsNumber(), 200);
    const std::string answer = Eval("return answer").AsString();
    EXPECT_NE(answer.find("body: seat=3\n"), std::string::npos) << answer;
    EXPECT_NE(answer.find("header X-Table: 8812\n"), std::string::npos) << answer;
    EXPECT_EQ(Eval("return bytes:sub(1, 12)").AsString(), "method: GET\n");
}

TEST_F(WebRequestBindingTest, PictureBecomesATextureAndAFailedRequestSaysWhy) {
    state.DoString(R"(
        coroutine.start(function()
            local picture = engine.WebRequest.Get(PICTURE)
            picture:Send()
            coroutine.www(picture)
            texture = picture:GetTexture()
            local missing = engine.WebRequest.Get(MISSING)
            missing:Send()
            coroutine.www(missing)
            missingError, missingCode = missing.isError, missing.responseCode
            textureOk, textureError = pcall(function() return missing:GetTexture() end)
            done = true
        end)
    )");
    RunUntilDone();
    EXPECT_EQ(Eval("return texture.width").AsNumber(), 4);
    EXPECT_EQ(Eval("return texture.height").AsNumber(), 3);
    EXPECT_TRUE(Eval("return missingError").AsBool());
    EXPECT_EQ(Eval("return missingCode").AsNumber(), 404);
    EXPECT_FALSE(Eval("return textureOk").AsBool());
    EXPECT_NE(Eval("return tostring(textureError)").AsString().find("failed"), std::string::npos);
}

TEST_F(WebRequestBindingTest, BadInputIsAScriptErrorNamingIt) {
    EXPECT_NE(lua::testing::ErrorOf(state, "engine.WebRequest.Get('not a url')"), "");
    EXPECT_NE(lua::testing::ErrorOf(state, "engine.WebRequest.Post('file:///x', 'b')").find("http or https"),
              std::string::npos);
    EXPECT_NE(lua::testing::ErrorOf(state, "engine.WebRequest.Get(ECHO):SetRequestHeader('X-A', 'a\\r\\nB: c')")
                  .find("line break"),
              std::string::npos);
    EXPECT_NE(lua::testing::ErrorOf(state, "engine.WebRequest.Get(ECHO):GetTexture()").find("has not finished"),
              std::string::npos);
}

}  // namespace
