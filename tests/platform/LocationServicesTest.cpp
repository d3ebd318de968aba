// The position and public-IP services in a running host: the scripts hear of a started position
// service and of the address that a lookup page served on 127.0.0.1 gives.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/position/LocationService.h"
#include "engine/web/WebRequest.h"
#include "platform/LBSService.h"
#include "platform/LocationUtility.h"
#include "platform/RealIpService.h"
#include "tests/app/HostFixture.h"
#include "tools/devserver/RealIpPage.h"
#include "tools/devserver/ResourceServer.h"

using engine::LocationService;
using engine::LocationServiceStatus;
using engine::PositionDevice;
using thistle::testing::HostFixture;
using Strings = std::vector<std::string>;

namespace {

// The hall's "UserManager" notes what the host tells it.
const char* kListeningGame = R"(
heard = {}
Game = { OnInitOK = function() end, OnDestroy = function() end,
         OnLogException = function() end, OnUnhandledException = function() end }
UserManager = {
    OnLbsSuccess = function(city) heard[#heard + 1] = "lbs:" .. city end,
    OnGetRealIpSuccess = function(ip) heard[#heard + 1] = "ip:" .. ip end,
}
Probe = { Heard = function() return heard end }
)";

class LocationServicesTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        serveHall = false;
        devserver::ResourceServerOptions options;
        options.root = served.path();
        if (https) {
            // A certificate made here, trusted through the web requests' CA setting.
            const std::string command =
                "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=127.0.0.1"
                " -addext subjectAltName=IP:127.0.0.1 -keyout '" + served.str() + "/key.pem' -out '" + served.str() +
                "/cert.pem' 2>/dev/null";
            ASSERT_EQ(std::system(command.c_str()), 0);
            options.certFile = served.str() + "/cert.pem";
            options.keyFile = served.str() + "/key.pem";
            engine::WebRequestSettings web = savedWebSettings;
            web.caFile = options.certFile;
            engine::WebRequest::SetDefaultSettings(web);
        }
        pages = std::make_unique<devserver::ResourceServer>(options);
        runSettings.Change([&](Thistlecombe::RunSettings& s) { s.realIpUrl = pages->Url("/ip"); });
        devserver::RealIpPage::Install(*pages);
        WriteScript("Logic/Game.lua", kListeningGame);
        StartHost();
        RunStartup();
    }
    void TearDown() override {
        HostFixture::TearDown();
        LocationService::SetDevice(std::move(previousDevice));
        engine::WebRequest::SetDefaultSettings(savedWebSettings);
    }

    Strings Heard() {
        Strings out;
        auto result = Lua().CallFunction("Probe.Heard");
        if (result && !result->empty())
            for (const auto& v : (*result)[0].AsArray()) out.push_back(v.AsString());
        return out;
    }
    LBSService& Lbs() { return *Game::Instance()->GetLBSService(); }
    RealIpService& RealIp() { return *Game::Instance()->GetRealIpService(); }
    LocationService& Location() { return world->engine().System<LocationService>(); }
    // Serves `page` (UTF-8, sent as GBK) at /ip.
    void ServePage(const std::string& page) {
        const std::string body = devserver::RealIpPage::ToGbk(page);
        pages->SetPage("/ip", "text/html", [body](const std::string&) { return body; });
    }
    void Lookup() {
        RealIp().StartGetRealIp();
        ASSERT_TRUE(RunUntilReal([&] { return engine::WebRequest::RunningCount(world->engine()) == 0; }));
        world->RunFrames(2);
    }

    std::optional<PositionDevice> device =
        PositionDevice{.enabledByUser = true, .secondsToInitialise = 2, .outcome = PositionDevice::Outcome::Running};
    LocationService::DeviceProvider previousDevice = LocationService::SetDevice([this] { return device; });
    engine::testing::TempDir served;
    std::unique_ptr<devserver::ResourceServer> pages;
    bool https = false;
    const engine::WebRequestSettings savedWebSettings = engine::WebRequest::DefaultSettings();
};

class SecureLookupTest : public LocationServicesTest {
protected:
    void SetUp() override {
        https = true;
        LocationServicesTest::SetUp();
    }
};

TEST_F(LocationServicesTest, HostAddsBothServicesLastAndScriptsReachThem) {
    const auto names = Game::Instance()->services().Names();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[names.size() - 2], "RealIpService");
    EXPECT_EQ(names.back(), "LBSService");
    EXPECT_EQ(RealIp().LookupUrl(), pages->Url("/ip"));
    auto result = Lua().CallFunction("Thistlecombe.LuaHelper.GetLBSService");
    ASSERT_TRUE(result && !result->empty());
    EXPECT_EQ((*result)[0].AsObject<LBSService>(), &Lbs());
}

TEST_F(LocationServicesTest, StartedPositionServiceTellsTheScriptsOnceAndStops) {
    EXPECT_EQ(Lbs().GetCity(), "无法获取");
    Lbs().GetLocation();
    EXPECT_EQ(Location().status(), LocationServiceStatus::Initializing);
    EXPECT_EQ(Location().desiredAccuracyInMeters(), 10.0f);
    EXPECT_EQ(Location().updateDistanceInMeters(), 10.0f);
    world->RunFor(1.5);
    EXPECT_EQ(Heard(), Strings{});
    world->RunFor(1.6);
    EXPECT_EQ(Heard(), Strings{"lbs:"});
    EXPECT_EQ(Lbs().GetCity(), "");
    EXPECT_EQ(Location().status(), LocationServiceStatus::Stopped);
    EXPECT_EQ(Lbs().RunningRoutines(), 0);
}

TEST_F(LocationServicesTest, ServiceAlreadyRunningIsSuccessAtOnce) {
    Location().Start();
    world->RunFor(2.1);
    ASSERT_EQ(Location().status(), LocationServiceStatus::Running);
    Lbs().GetLocation();
    EXPECT_EQ(Heard(), Strings{"lbs:"});
    EXPECT_EQ(Location().status(), LocationServiceStatus::Stopped);
}

TEST_F(LocationServicesTest, DisabledFailedTimedOutOrStoppedServiceTellsNothing) {
    struct Case {
        const char* what;
        PositionDevice device;
        double seconds;
        bool stopMidway;
    };
    const Case cases[] = {
        {"disabled", {.enabledByUser = false}, 3, false},
        {"failed", {.enabledByUser = true, .secondsToInitialise = 1, .outcome = PositionDevice::Outcome::Failed}, 3, false},
        {"timed out", {.enabledByUser = true, .secondsToInitialise = 30}, 22, false},
        // Stopped under the routine by someone else: not a running service.
        {"stopped", {.enabledByUser = true, .secondsToInitialise = 5}, 3, true},
    };
    for (const auto& c : cases) {
        device = c.device;
        Lbs().GetLocation();
        if (c.stopMidway) {
            world->RunFor(0.5);
            Location().Stop();
        }
        world->RunFor(c.seconds);
        EXPECT_EQ(Heard(), Strings{}) << c.what;
        EXPECT_EQ(Lbs().GetCity(), "无法获取") << c.what;
        EXPECT_EQ(Location().status(), LocationServiceStatus::Stopped) << c.what;
        EXPECT_EQ(Lbs().RunningRoutines(), 0) << c.what;
    }
}

TEST_F(LocationServicesTest, ServiceStopsOnlyWhenTheLastRoutineEnds) {
    device->secondsToInitialise = 1.5;
    Lbs().GetLocation();  // checks at 1 s (initialising) and 2 s (running)
    world->RunFor(1.2);
    Lbs().GetLocation();  // the service is initialising already: this one checks at 2.2 s
    world->RunFor(0.9);   // the first routine has seen it running and ended
    EXPECT_EQ(Heard(), Strings{"lbs:"});
    EXPECT_EQ(Lbs().RunningRoutines(), 1);
    EXPECT_EQ(Location().status(), LocationServiceStatus::Running);
    world->RunFor(0.5);
    EXPECT_EQ(Heard(), (Strings{"lbs:", "lbs:"}));
    EXPECT_EQ(Location().status(), LocationServiceStatus::Stopped);
}

TEST_F(LocationServicesTest, DevServersGbkPageGivesTheClientsAddress) {
    EXPECT_FALSE(RealIp().IsRealIpAvailable());
    EXPECT_EQ(RealIp().GetRealIp(), std::nullopt);
    Lookup();
    EXPECT_EQ(Heard(), Strings{"ip:127.0.0.1"});
    EXPECT_TRUE(RealIp().IsRealIpAvailable());
    EXPECT_EQ(RealIp().GetRealIp(), std::optional<std::string>("127.0.0.1"));
}

TEST_F(SecureLookupTest, HttpsPageIsReadWithTheCertificatesChecked) {
    ASSERT_EQ(RealIp().LookupUrl().rfind("https://127.0.0.1:", 0), 0u);
    Lookup();
    EXPECT_EQ(Heard(), Strings{"ip:127.0.0.1"});
}

TEST_F(LocationServicesTest, PagesThatChangedOrFailedReportNothing) {
    struct Case {
        const char* what;
        std::string page;            // empty: the page answers 404
        std::optional<std::string> ip;  // the address afterwards (the last one was "9.9.9.9")
        const char* heard;           // "" for nothing
    };
    const std::string marker = "您的IP地址是：[";
    const Case cases[] = {
        {"plain", "<p>" + marker + "1.2.3.4] 来自：上海</p>", "1.2.3.4", "ip:1.2.3.4"},
        {"ipv6", marker + "2001:db8::1]", "2001:db8::1", "ip:2001:db8::1"},
        {"no marker", "<p>IP: [1.2.3.4]</p>", "9.9.9.9", ""},
        {"no closing bracket", marker + "1.2.3.4", "9.9.9.9", ""},
        {"not an address", marker + "上海市电信]", std::nullopt, ""},
        {"21 characters", marker + "1111:2222:3333:4444:5]", std::nullopt, ""},
        {"too long", marker + "1111:2222:3333:4444:5555:6666:7777:8888]", std::nullopt, ""},
        {"not found", "", "9.9.9.9", ""},
        {"larger than the cap", marker + "1.2.3.4]" + std::string(70 * 1024, ' '), "9.9.9.9", ""},
    };
    for (const auto& c : cases) {
        ServePage(marker + "9.9.9.9]");
        Lookup();
        ASSERT_EQ(RealIp().GetRealIp(), std::optional<std::string>("9.9.9.9"));
        if (c.page.empty()) pages->SetFault("/ip", devserver::Fault::Parse("status:404"));
        else ServePage(c.page);
        const std::size_t before = Heard().size();
        Lookup();
        pages->ClearFaults();
        EXPECT_EQ(RealIp().GetRealIp(), c.ip) << c.what;
        const Strings heard = Heard();
        if (*c.heard) {
            ASSERT_EQ(heard.size(), before + 1) << c.what;
            EXPECT_EQ(heard.back(), c.heard) << c.what;
        } else {
            EXPECT_EQ(heard.size(), before) << c.what;
        }
    }
}

TEST(RealIpCut, MarkerOffsetIsItsLengthInTheText) {
    // The marker is 9 characters and 21 bytes of UTF-8: the candidate starts right after it.
    EXPECT_EQ(std::string(RealIpService::kMarker).size(), 21u);
    EXPECT_EQ(RealIpService::CutCandidate("您的IP地址是：[10.0.0.1]"), std::optional<std::string>("10.0.0.1"));
    EXPECT_EQ(RealIpService::CutCandidate("x]您的IP地址是：[]"), std::optional<std::string>(""));
    EXPECT_EQ(RealIpService::CutCandidate("您的IP地址是：[1.2.3.4"), std::nullopt);
    EXPECT_FALSE(RealIpService::IsAddress(""));
    EXPECT_FALSE(RealIpService::IsAddress("1.2.3.4 "));
    EXPECT_TRUE(RealIpService::IsAddress("::ffff:1.2.3.4"));
}

TEST(LocationUtilityDistance, SinglePrecisionHaversineOnTheEquatorialSphere) {
    struct Case {
        float lat1, lng1, lat2, lng2, metres;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 111319.49f},
        {0, 0, 1, 0, 111319.49f},
        {31.2304f, 121.4737f, 31.2304f, 121.4737f, 0.0f},
        {0, 0, 0, 180, 20037508.0f},
    };
    for (const auto& c : cases) {
        const float d = LocationUtility::getDistance(c.lat1, c.lng1, c.lat2, c.lng2);
        EXPECT_NEAR(d, c.metres, std::max(0.02f, c.metres * 1e-6f)) << c.lat1 << "," << c.lng1 << " " << c.lat2 << "," << c.lng2;
    }
}

}  // namespace
