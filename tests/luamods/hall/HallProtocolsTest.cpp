// A hall script that requires the three protocol modules in one host, encodes one message with each,
// exchanges it with the dev login server (which echoes it, secured both ways) and decodes the echo.
// The Lua halves that scripts ship for protobuf.c and sproto.core are stood in for by the tests' own
// (tests/luamods/protobuf/data/protobuf_harness.lua, tests/luamods/sproto/data/sproto_support.lua).

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/app/HostFixture.h"
#include "app/Util.h"
#include "net/SafetyHelper.h"
#include "net/UserManager.h"
#include "tools/devserver/LoginServer.h"

using namespace std::chrono_literals;
using thistle::testing::HostFixture;
using thistle::testing::kRecordingGame;

namespace {

const char* kHallScript = R"(
local pb = require("pb")
local sprotocore = require("sproto.core")
-- The Lua halves live beside the modules' own tests, outside the hall's script folders.
local protobuf = assert(loadfile(LUAMODS .. "/protobuf/data/protobuf_harness.lua"))()
local S = assert(loadfile(LUAMODS .. "/sproto/data/sproto_support.lua"))()

local file = assert(io.open(SCHEMA, "rb"))
local schema = file:read("*a")
file:close()
assert(pb.load(schema))
protobuf.register(schema)
local sp = sprotocore.newproto(S.schema({ { name = "Chat", fields = {
    { name = "room", tag = 0, type = "integer" },
    { name = "text", tag = 1, type = "string" },
    { name = "cards", tag = 2, type = "integer", array = true },
} } }))
local chatType = assert(sprotocore.querytype(sp, "Chat"))

local message = { room = 42, text = "你好, hall", cards = { 3, 1, 4 } }
local SUB = { pb = 40, protobuf = 41, sproto = 42 }
local decoders = {
    [SUB.pb] = function(body) return pb.decode("hall.Chat", body) end,
    [SUB.protobuf] = function(body) return protobuf.decode("hall.Chat", body) end,
    [SUB.sproto] = function(body) return sprotocore.decode(chatType, sprotocore.unpack(body)) end,
}

local function same(a)
    return a.room == 42 and a.text == "你好, hall" and #a.cards == 3 and a.cards[1] == 3 and a.cards[3] == 4
end

SocketService = {
    DispatchMessage = function(main, sub, body)
        local decode = decoders[sub]
        if main == 255 and decode then
            calls[#calls + 1] = sub .. ":" .. tostring(same(decode(body)))
        end
    end,
}
UserManager = { OnLoginSSConnected = function() calls[#calls + 1] = "connected" end }

function Game.SendAll()
    local session = Thistlecombe.LuaHelper.GetUserManager()
    session:SendBufferToLoginServer(SUB.pb, pb.encode("hall.Chat", message))
    session:SendBufferToLoginServer(SUB.protobuf, protobuf.encode("hall.Chat", message))
    session:SendBufferToLoginServer(SUB.sproto, sprotocore.pack(sprotocore.encode(chatType, message)))
end
)";

class HallProtocols : public HostFixture {};

}  // namespace

TEST_F(HallProtocols, OneMessageOfEachKindGoesToTheLoginServerAndBack) {
    SafetyHelper::SetPacketKey(0);
    devserver::LoginServer server({.probeSeconds = 0});
    WriteScript("Logic/Game.lua", std::string(kRecordingGame) + "SCHEMA = [[" THISTLE_HALL_SCHEMA "]]\nLUAMODS = [[" +
                                      THISTLE_LUAMODS_TESTS + "]]\n" + kHallScript);
    StartHost();
    RunStartup();
    ASSERT_TRUE(Thistlecombe::GameManager::Initialize()) << "the hall script failed to start";
    Game::Instance()->GetUserManager()->ConnectLoginServer("127.0.0.1", server.Port());
    ASSERT_TRUE(RunUntilReal([&] { return Calls().find("connected") != std::string::npos; }));
    Thistlecombe::Util::CallMethod("Game", "SendAll");
    ASSERT_TRUE(RunUntilReal([&] { return Calls().find("42:") != std::string::npos; }));
    world->RunFrames(2);
    EXPECT_EQ(Calls(), "OnInitOK,connected,40:true,41:true,42:true");
}
