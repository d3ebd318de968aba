// The start-up splash view in the real start scene (examples/scenes/start.json), fed by a real update
// against the resource dev server, and its reactions to each report.

#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "tests/engine/render/ReferenceImage.h"
#include "app/GameManager.h"
#include "app/StartSplashView.h"
#include "engine/core/Application.h"
#include "engine/render/FrameRenderer.h"
#include "engine/input/Input.h"
#include "engine/assets/SceneLoader.h"

using thistle::testing::HostFixture;
using thistle::testing::kRecordingGame;
using Thistlecombe::GameManager;
using Thistlecombe::RunSettings;

namespace {

const char* kBlockButton = "Canvas_UI/StartSplash/BlockBtn";

class StartSplashViewTest : public HostFixture {
protected:
    // Loads the start scene with the hall served, a version resource and the recording main script.
    void LoadStartScene() {
        WriteScript("Logic/Game.lua", kRecordingGame);
        ServeHall();
        const std::string version = "1.4.2 (test)";
        engine::WriteFileAtomically(engine::Application::resourcesPath() + "/version.txt",
                                    std::vector<std::uint8_t>(version.begin(), version.end()));
        runSettings.Change([&](RunSettings& s) { s.looseScriptFolders = {scripts.str()}; });
        engine::SceneLoader::LoadScene(std::string(THISTLE_SOURCE_DIR) + "/examples/scenes/start.json");
        auto views = world->engine().FindObjectsOfType<StartSplashView>();
        ASSERT_EQ(views.size(), 1u);
        view = engine::Handle<StartSplashView>(views.front());
    }
    std::string Tip() const { return view->_tipText->text; }
    std::string Percent() const { return view->_percentText->text; }
    float Bar() const { return view->_progressSlider->value(); }
    bool BarShown() const { return view->_progressSlider->gameObject().activeSelf(); }
    GameManager& Manager() { return *Game::Instance()->GetGameManager(); }

    engine::Handle<StartSplashView> view;
};

TEST_F(StartSplashViewTest, SceneWiresTheViewAndItStartsWithTheVersionAndAHiddenBar) {
    LoadStartScene();
    ASSERT_TRUE(view->_progressSlider && view->_percentText && view->_versionText && view->_tipText && view->_blockBtn);
    world->RunFrame();
    EXPECT_EQ(view->_versionText->text, "1.4.2 (test)");
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(Bar(), 0.0f);
    EXPECT_EQ(Percent(), "");
    RunStartup();
}

TEST_F(StartSplashViewTest, AWholeStartUpEndsWithAFullBarAndTheInitialisedLine) {
    hall->Put("hall", "a.txt", "a file to download");
    LoadStartScene();
    RunStartup();
    ASSERT_FALSE(Manager().StartupFailed());
    EXPECT_EQ(Tip(), "资源初始化完成");
    EXPECT_EQ(Percent(), "100%");
    EXPECT_EQ(Bar(), 1.0f);
    EXPECT_TRUE(BarShown());
    EXPECT_FALSE(view->bUpdateFailed);
}

TEST_F(StartSplashViewTest, EachReportSetsTheLineAndTheBar) {
    LoadStartScene();
    RunStartup();
    struct Case {
        const char* state;
        std::int64_t cur, total;
        float bar;
        const char* percent;
        bool shown;
    };
    // One sequence: extraction (bar hidden), the download's start, progress, the end.
    const Case cases[] = {
        {"UpdateExtract", 1, 4, 0.25f, "25%", false},
        {"UpdateExtract", 4, 4, 1.0f, "100%", false},
        {"UpdateMessage", 0, 0, 1.0f, "100%", false},
        {"UpdateDownload", 0, 0, 0.0f, "", true},
        {"UpdateProgress", 2621440, 10485760, 0.25f, "25%", true},
        {"UpdateProgress", 1, 3, 1.0f / 3.0f, "33%", true},
        {"UpdateProgress", 0, 0, 0.0f, "0%", true},  // no total yet: an empty bar
        {"UpdateFinished", 0, 0, 1.0f, "100%", true},
        {"SomethingElse", 5, 10, 1.0f, "100%", true},
    };
    view->_progressSlider->gameObject().SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.cur) + "/" + std::to_string(c.total));
        const std::string desc = std::string("line for ") + c.state;
        view->OnUpdateState(c.state, desc, c.cur, c.total);
        EXPECT_EQ(Tip(), desc);
        EXPECT_FLOAT_EQ(Bar(), c.bar);
        EXPECT_EQ(Percent(), c.percent);
        EXPECT_EQ(BarShown(), c.shown);
        EXPECT_FALSE(view->bUpdateFailed);
    }
}

TEST_F(StartSplashViewTest, FailureLeavesTheBarAndATapRetriesOnceTwoSecondsLater) {
    hall->Put("hall", "a.txt", "a file to download");
    hall->PutManifestBundle("hall");
    hall->WriteManifest("hall");
    ServeHall();
    hall->server().SetFault(hall->UrlPath("hall", "a.txt"), devserver::Fault::Status(503));
    LoadStartScene();
    RunStartup();
    ASSERT_TRUE(Manager().StartupFailed());
    EXPECT_TRUE(view->bUpdateFailed);
    EXPECT_EQ(Tip(), "<color=red>加载资源失败！请检测网络，点击任意位置重试（或退出重进）</color>");
    EXPECT_TRUE(BarShown());  // the download had begun; the failure leaves the bar as it was
    const float bar = Bar();
    const std::string percent = Percent();

    hall->server().ClearFaults();
    const auto requests = hall->server().RequestCount();
    engine::InputState::Of(world->engine()).QueueClick(kBlockButton);
    world->RunFrame();
    EXPECT_FALSE(view->bUpdateFailed);
    EXPECT_EQ(Tip(), "<color=red>正在尝试重新检测资源...</color>");
    EXPECT_EQ(Bar(), bar);
    EXPECT_EQ(Percent(), percent);
    engine::InputState::Of(world->engine()).QueueClick(kBlockButton);  // during the wait: nothing
    world->RunFor(1.8);
    EXPECT_EQ(hall->server().RequestCount(), requests);
    EXPECT_FALSE(Manager().StartupFinished() && !Manager().StartupFailed());
    world->RunFor(0.3);
    RunStartup();
    ASSERT_FALSE(Manager().StartupFailed());
    EXPECT_EQ(hall->server().RequestCount(), requests + 3);  // files.txt, a.txt, the bundle manifest: once
    EXPECT_EQ(Tip(), "资源初始化完成");
    EXPECT_EQ(Percent(), "100%");
}

TEST_F(StartSplashViewTest, TapWithoutAFailureDoesNothing) {
    LoadStartScene();
    RunStartup();
    const std::string tip = Tip();
    const auto requests = hall->server().RequestCount();
    engine::InputState::Of(world->engine()).QueueClick(kBlockButton);
    world->RunFor(3.0);
    EXPECT_EQ(Tip(), tip);
    EXPECT_EQ(hall->server().RequestCount(), requests);
}

}  // namespace

// The splash as a player sees it in the middle of a download: the version line, the status line, the
// bar at a quarter and its percentage, drawn headless and compared with the reference picture.
TEST_F(StartSplashViewTest, ProgressIsReadableInTheDrawnFrame) {
    LoadStartScene();
    RunStartup();
    view->OnUpdateState("UpdateDownload", "开始加载资源", 0, 0);
    view->OnUpdateState("UpdateProgress", GameManager::ProgressText(2, 4, 10485760, 2621440), 2621440, 10485760);
    world->RunFrame();
    const engine::RenderTexture& frame = engine::FrameRenderer::Of(world->engine()).DrawScreen();
    EXPECT_TRUE(reference::Matches("splash-progress", frame));
}
