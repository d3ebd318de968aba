// The URL image cache against a real HTTP server on 127.0.0.1: pictures shown by URL, reduced to each
// request's width limit, kept whole on disk, served from memory and disk without a request, fetched
// one at a time, and a damaged cache file, a failing, dripping or oversized answer each met.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/image/ImageDecoder.h"
#include "engine/image/PngWriter.h"
#include "engine/io/AtomicFile.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "media/UrlSpritePoolManager.h"
#include "runtime/BindingRegistry.h"
#include "runtime/Function.h"
#include "runtime/State.h"
#include "tools/devserver/ResourceServer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A PNG of `width` x `height` whose pixels tell where they are (red grows to the right, green down).
Bytes Picture(int width, int height) {
    Bytes rgba;
    rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1)),
                                     static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1)), 90, 255});
    return engine::PngWriter::Encode(width, height, rgba);
}

Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class UrlSpritePoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = &world.engine().CreateGameObject("Canvas_UI", nullptr, true);
        canvas->AddComponent<engine::Canvas>();
        manager = &world.Host().AddComponent<UrlSpritePoolManager>();
        world.RunFrame();  // Start: the cache folder
        state.OpenLibs();
        state.DoString("calls = {}");
        logToken = engine::Debug::AddLogListener([this](const engine::LogEntry& entry) { log.push_back(entry.condition); });
    }
    void TearDown() override { engine::Debug::RemoveLogListener(logToken); }

    engine::Image& NewImage(const std::string& name = "avatar") {
        return engine::GameObject::CreateUI(name, &canvas->transform()).AddComponent<engine::Image>();
    }
    std::string Serve(const std::string& name, const Bytes& bytes) {
        engine::WriteFileAtomically(served.path() / name, bytes);
        return server.Url("/" + name);
    }
    // A script function that counts its calls under `key`, and the count.
    lua::Function Counter(const std::string& key) {
        return state.DoString("return function() calls['" + key + "'] = (calls['" + key + "'] or 0) + 1 end")[0].AsFunction();
    }
    int Calls(const std::string& key) {
        return static_cast<int>(state.DoString("return calls['" + key + "'] or 0")[0].AsInteger());
    }
    bool RunUntilIdle(double seconds = 10) {
        return world.RunUntilWithin([this] { return !manager->IsBusy(); }, seconds);
    }
    static std::pair<int, int> Shown(const engine::Image& image) {
        const engine::Sprite* sprite = image.overrideSprite();
        if (!sprite || !sprite->texture()) return {0, 0};
        return {sprite->texture()->width(), sprite->texture()->height()};
    }

    // The server outlives the world, whose transfers hold connections to it open.
    engine::testing::TempDir served;
    devserver::ResourceServer server{{.root = served.path(), .certFile = {}, .keyFile = {}}};
    engine::testing::World world;
    lua::State state;
    engine::GameObject* canvas = nullptr;
    UrlSpritePoolManager* manager = nullptr;
    std::vector<std::string> log;
    int logToken = 0;
};

TEST_F(UrlSpritePoolManagerTest, PictureIsShownAtItsLimitAndKeptWholeOnDisk) {
    struct Case {
        int width, height;
        std::int32_t maxSize;
        int shownWidth, shownHeight;
    };
    const Case cases[] = {
        {400, 200, 128, 128, 64},   // the default limit
        {100, 900, 128, 100, 900},  // only the width is tested
        {400, 200, -1, 400, 200},   // no limit
        {1000, 3, 128, 128, 1},     // 128 x 3 / 1000 is 0 rows: one
        {128, 50, 128, 128, 50},    // at the limit: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.maxSize));
        state.DoString("calls = {}");
        const std::string url = Serve("p" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png",
                                      Picture(c.width, c.height));
        engine::Image& image = NewImage();
        manager->LoadImage(&image, url, Counter("called"), c.maxSize);
        EXPECT_EQ(image.overrideSprite(), nullptr);
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(Calls("called"), 1);
        EXPECT_EQ(Shown(image), std::make_pair(c.shownWidth, c.shownHeight));
        const engine::Sprite* sprite = image.overrideSprite();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->pivot().x, 0.5f);
        EXPECT_EQ(sprite->rect().width, static_cast<float>(c.shownWidth));
        // The disk copy is the whole picture, under the MD5 of the URL.
        const std::string path = UrlSpritePoolManager::GetCachePath(url);
        EXPECT_EQ(path.substr(0, manager->LocalFolder().size()), manager->LocalFolder());
        EXPECT_EQ(path.size() - manager->LocalFolder().size(), 32u);
        const auto kept = engine::ImageDecoder::Decode(ReadAll(path));
        EXPECT_EQ(kept.width, c.width);
        EXPECT_EQ(kept.height, c.height);
    }
}

TEST_F(UrlSpritePoolManagerTest, CachePathIsTheMd5OfTheUrlBelowThePersistentFolder) {
    EXPECT_EQ(UrlSpritePoolManager::GetCachePath("abc"),
              engine::Application::persistentDataPath() + "/NetCache/900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(manager->LocalFolder(), engine::Application::persistentDataPath() + "/NetCache/");
    EXPECT_TRUE(std::filesystem::is_directory(manager->LocalFolder()));
}

TEST_F(UrlSpritePoolManagerTest, ReducedPictureIsResampledNotCropped) {
    const std::string url = Serve("wide.png", Picture(400, 200));
    engine::Image& image = NewImage();
    manager->LoadImage(&image, url);
    ASSERT_TRUE(RunUntilIdle());
    const engine::Texture2D* shown = image.overrideSprite()->texture();
    // Red runs from 0 at the left edge to 255 at the right, green from the top row to the bottom.
    EXPECT_LE(shown->GetPixel(0, 63).r, 0.02f);
    EXPECT_GE(shown->GetPixel(127, 63).r, 0.97f);
    EXPECT_LE(shown->GetPixel(64, 63).g, 0.02f);  // row 63 from the bottom is the top row
    EXPECT_GE(shown->GetPixel(64, 0).g, 0.97f);
}

TEST_F(UrlSpritePoolManagerTest, SameUrlForTwoImagesIsFetchedOnceAndARepeatIsServedWithinTheCall) {
    const std::string url = Serve("face.png", Picture(64, 64));
    engine::Image& first = NewImage("first");
    engine::Image& second = NewImage("second");
    manager->LoadImage(&first, url, Counter("firstCalls"));
    manager->LoadImage(&second, url, Counter("secondCalls"));
    EXPECT_EQ(manager->QueuedCount(), 1u);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(Calls("firstCalls"), 1);
    EXPECT_EQ(Calls("secondCalls"), 1);
    EXPECT_EQ(first.overrideSprite(), second.overrideSprite());

    engine::Image& third = NewImage("third");
    manager->LoadImage(&third, url, Counter("thirdCalls"));
    EXPECT_EQ(Calls("thirdCalls"), 1);  // before LoadImage returned
    EXPECT_EQ(third.overrideSprite(), first.overrideSprite());
    EXPECT_FALSE(manager->IsBusy());
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(UrlSpritePoolManagerTest, EmptyUrlOnlyClearsTheOverrideAndNullImageDoesNothing) {
    const std::string url = Serve("face.png", Picture(32, 32));
    engine::Image& image = NewImage();
    manager->LoadImage(&image, url);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_NE(image.overrideSprite(), nullptr);
    manager->LoadImage(&image, "", Counter("called"));
    EXPECT_EQ(image.overrideSprite(), nullptr);
    manager->LoadImage(nullptr, url, Counter("called"));
    EXPECT_EQ(Calls("called"), 0);
    EXPECT_FALSE(manager->IsBusy());
}

TEST_F(UrlSpritePoolManagerTest, EachLimitHasItsOwnEntryAndTheDiskCopyServesThemWithoutARequest) {
    const std::string url = Serve("big.png", Picture(300, 150));
    engine::Image& small = NewImage("small");
    manager->LoadImage(&small, url, {}, 128);
    ASSERT_TRUE(RunUntilIdle());
    const Bytes kept = ReadAll(UrlSpritePoolManager::GetCachePath(url));
    const auto keptTime = std::filesystem::last_write_time(UrlSpritePoolManager::GetCachePath(url));

    engine::Image& full = NewImage("full");
    engine::Image& mid = NewImage("mid");
    manager->LoadImage(&full, url, {}, -1);
    manager->LoadImage(&mid, url, {}, 200);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Shown(small), std::make_pair(128, 64));
    EXPECT_EQ(Shown(full), std::make_pair(300, 150));
    EXPECT_EQ(Shown(mid), std::make_pair(200, 100));
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(ReadAll(UrlSpritePoolManager::GetCachePath(url)), kept);
    EXPECT_EQ(std::filesystem::last_write_time(UrlSpritePoolManager::GetCachePath(url)), keptTime);
    EXPECT_NE(manager->CachedSprite(url, -1), manager->CachedSprite(url, 128));
}

TEST_F(UrlSpritePoolManagerTest, DamagedCacheFileIsDeletedAndFetchedAgain) {
    const std::string url = Serve("face.png", Picture(96, 48));
    const Bytes whole = Picture(96, 48);
    const Bytes damaged[] = {
        Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)),  // cut short
        Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'},
        Bytes{},
    };
    std::size_t requests = 0;
    for (const Bytes& bad : damaged) {
        SCOPED_TRACE(bad.size());
        state.DoString("calls = {}");
        // A new manager: nothing in its memory table.
        world.engine().Destroy(*manager);
        world.RunFrame();
        manager = &world.Host().AddComponent<UrlSpritePoolManager>();
        world.RunFrame();
        engine::WriteFileAtomically(UrlSpritePoolManager::GetCachePath(url), bad);
        log.clear();
        engine::Image& image = NewImage();
        manager->LoadImage(&image, url, Counter("called"));
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(server.RequestCount(), ++requests);
        EXPECT_EQ(Calls("called"), 1);
        EXPECT_EQ(Shown(image), std::make_pair(96, 48));
        EXPECT_EQ(ReadAll(UrlSpritePoolManager::GetCachePath(url)).empty(), false);
        EXPECT_EQ(engine::ImageDecoder::Decode(ReadAll(UrlSpritePoolManager::GetCachePath(url))).width, 96);
        ASSERT_FALSE(log.empty());
        EXPECT_NE(log.front().find("is damaged"), std::string::npos) << log.front();
    }
}

TEST_F(UrlSpritePoolManagerTest, FailedFetchSetsNothingIsNotRememberedAndTheQueueGoesOn) {
    const std::string good = Serve("good.png", Picture(20, 20));
    const std::string text = Serve("page.png", Bytes{'<', 'h', 't', 'm', 'l', '>'});
    const std::string missing = server.Url("/missing.png");
    const std::string error = Serve("error.png", Picture(20, 20));
    server.SetFault("/error.png", devserver::Fault::Status(500));
    const std::string refused = "http://127.0.0.1:1/none.png";
    std::vector<engine::Image*> failed;
    for (const std::string& url : {missing, error, text, refused, std::string("not a url")}) {
        failed.push_back(&NewImage());
        manager->LoadImage(failed.back(), url, Counter("failedCalls"));
    }
    engine::Image& image = NewImage();
    manager->LoadImage(&image, good, Counter("goodCalls"));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Calls("failedCalls"), 0);
    for (const engine::Image* f : failed) EXPECT_EQ(f->overrideSprite(), nullptr);
    EXPECT_EQ(Calls("goodCalls"), 1);
    EXPECT_EQ(Shown(image), std::make_pair(20, 20));
    for (const std::string& url : {missing, error, text})
        EXPECT_FALSE(std::filesystem::exists(UrlSpritePoolManager::GetCachePath(url))) << url;

    // Once the server has it, the same URL is fetched again.
    server.ClearFault("/error.png");
    const std::size_t before = server.RequestCount();
    manager->LoadImage(failed[1], error, Counter("failedCalls"));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(server.RequestCount(), before + 1);
    EXPECT_EQ(Calls("failedCalls"), 1);
    EXPECT_EQ(Shown(*failed[1]), std::make_pair(20, 20));
}

TEST_F(UrlSpritePoolManagerTest, DrippingOrOversizedAnswerEndsWithinItsLimitsAndTheQueueGoesOn) {
    struct Case {
        const char* name;
        devserver::Fault fault;
        UrlSpritePoolManager::FetchLimits limits;
    };
    const Case cases[] = {
        // A byte now and then keeps a stall check content; the total time does not.
        {"drip", devserver::Fault::SlowRate(200), {.totalSeconds = 1.0, .stallSeconds = 10, .maxBodyBytes = 1 << 20}},
        {"stall", devserver::Fault::StallAfter(10), {.totalSeconds = 30, .stallSeconds = 0.5, .maxBodyBytes = 1 << 20}},
        {"oversized", devserver::Fault{}, {.totalSeconds = 30, .stallSeconds = 10, .maxBodyBytes = 1000}},
    };
    const std::string good = Serve("good.png", Picture(8, 8));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.DoString("calls = {}");
        const std::string slow = Serve(std::string(c.name) + ".png", Picture(200, 200));
        server.SetFault(std::string("/") + c.name + ".png", c.fault);
        manager->SetFetchLimits(c.limits);
        engine::Image& slowImage = NewImage();
        engine::Image& goodImage = NewImage();
        const auto start = std::chrono::steady_clock::now();
        manager->LoadImage(&slowImage, slow, Counter("slowCalls"));
        manager->LoadImage(&goodImage, good, Counter("goodCalls"), 64 + static_cast<int>(&c - cases));
        ASSERT_TRUE(RunUntilIdle(15));
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(took, 8.0);
        EXPECT_EQ(Calls("slowCalls"), 0);
        EXPECT_EQ(slowImage.overrideSprite(), nullptr);
        EXPECT_EQ(Calls("goodCalls"), 1);
        EXPECT_FALSE(std::filesystem::exists(UrlSpritePoolManager::GetCachePath(slow)));
    }
    server.ReleaseStalls();
}

TEST_F(UrlSpritePoolManagerTest, ImageDestroyedOnTheWayStillCachesAndCalls) {
    const std::string url = Serve("face.png", Picture(40, 40));
    engine::Image& image = NewImage();
    manager->LoadImage(&image, url, Counter("called"));
    world.engine().Destroy(image.gameObject());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Calls("called"), 1);
    EXPECT_NE(manager->CachedSprite(url), nullptr);
}

TEST_F(UrlSpritePoolManagerTest, LimitBelowOneIsNoLimitWithAWarning) {
    const std::string url = Serve("face.png", Picture(150, 30));
    engine::Image& image = NewImage();
    manager->LoadImage(&image, url, {}, 0);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Shown(image), std::make_pair(150, 30));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find("a width limit of 0"), std::string::npos);
}

}  // namespace
