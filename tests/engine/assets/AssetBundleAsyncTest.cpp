/*
 * Checks when an asynchronous bundle load finishes, and what becomes of assets and pending
 * requests once their bundle is unloaded or destroyed. Each test starts with a fresh world and an
 * in-memory archive holding an image, a sound and a text. LoadAssetAsync only hands out a request;
 * the load itself runs when the world advances a frame, so tests ask first, run frames, and then
 * read the request. Errors logged on the way gather in the fixture's errors list, which the
 * failure tests count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/image/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Time.h"
#include "engine/io/ZipWriter.h"
#include "engine/testing/World.h"
#include "tests/engine/core/EngineLogErrors.h"
#include "tests/engine/image/MediaFiles.h"

using engine::AssetType;
using media::Bytes;

namespace {

struct Owner : engine::Behaviour {};

// The contents are chosen so later checks can recognise them: the image is 4 pixels wide, the
// sound has a frequency of 8000, and the text is the two bytes "hi".
std::unique_ptr<engine::AssetBundle> MediaBundle() {
    engine::ZipWriter writer;
    writer.Add("bundle.json", std::string_view(R"({"name": "media", "assets": [
        {"name": "logo.png", "type": "sprite", "file": "logo.png"},
        {"name": "click.wav", "type": "audio", "file": "click.wav"},
        {"name": "notes.txt", "type": "text", "file": "notes.txt"}]})"));
    for (auto& [name, bytes] : std::vector<std::pair<std::string, Bytes>>{
             {"logo.png", media::Png(4, 4)}, {"click.wav", media::Wav(1, 8000, 0.25)}, {"notes.txt", Bytes{'h', 'i'}}})
        writer.Add(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return engine::AssetBundle::LoadFromMemory(writer.ToBytes(), "media.abpack");
}

class AssetBundleAsyncTest : public EngineLogErrors {
protected:
    engine::testing::World world;
    // Declared after world, so it is built after the world and destroyed before it.
    std::unique_ptr<engine::AssetBundle> bundle = MediaBundle();
};

TEST_F(AssetBundleAsyncTest, ALoadCompletesInTheNextFrameNotTheOneThatAskedForIt) {
    world.RunFrame();
    auto request = bundle->LoadAssetAsync("notes.txt", AssetType::Text);
    const int asked = engine::Time::frameCount();
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->asset(), nullptr);
    EXPECT_FLOAT_EQ(request->progress(), 0);
    world.RunFrame();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(engine::Time::frameCount(), asked + 1);
    auto* text = dynamic_cast<engine::TextAsset*>(request->asset());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hi");
    EXPECT_FLOAT_EQ(request->progress(), 1);
}

// The coroutine keeps references, not copies, so the bundle and the log must both outlive its last
// resumption.
engine::Routine LoadBoth(engine::AssetBundle& bundle, std::vector<std::string>& log) {
    auto sprite = bundle.LoadAssetAsync("logo.png", AssetType::Sprite);
    // Both requests are made before the first co_await, so they are pending together and can
    // finish in the same frame.
    auto clip = bundle.LoadAssetAsync("click.wav", AssetType::Audio);
    log.push_back("asked@" + std::to_string(engine::Time::frameCount()));
    co_await *sprite;
    log.push_back("sprite@" + std::to_string(engine::Time::frameCount()) + ":" +
                  (dynamic_cast<engine::Sprite*>(sprite->asset()) ? "ok" : "none"));
    // This request finished alongside the sprite's, so awaiting it costs no further frame: the log
    // shows 2 for both.
    co_await *clip;
    auto* audio = dynamic_cast<engine::AudioClip*>(clip->asset());
    log.push_back("clip@" + std::to_string(engine::Time::frameCount()) + ":" + (audio ? std::to_string(audio->frequency()) : "none"));
}

TEST_F(AssetBundleAsyncTest, ARoutineAwaitsLoadsAndResumesOnceTheyAreDone) {
    std::vector<std::string> log;
    auto& owner = world.Host().AddComponent<Owner>();
    world.RunFrame();  // frame 1
    // The routine runs up to its first co_await before the next frame begins, which is why the log
    // starts with "asked@1".
    owner.StartRoutine(LoadBoth(*bundle, log));
    world.RunFrames(3);
    // Asked in frame 1; both loads ran in the poll phase of frame 2, and the routine saw them there.
    EXPECT_EQ(log, (std::vector<std::string>{"asked@1", "sprite@2:ok", "clip@2:8000"}));
}

TEST_F(AssetBundleAsyncTest, UnloadWithTrueDestroysEveryAssetMadeFromTheBundle) {
    auto* sprite = bundle->LoadAsset<engine::Sprite>("logo.png", AssetType::Sprite);
    auto* clip = bundle->LoadAsset<engine::AudioClip>("click.wav", AssetType::Audio);
    ASSERT_TRUE(sprite && clip);
    // The handles must be taken while the objects are alive. After Unload(true) the raw pointers
    // dangle, and only a handle can still tell that its object is gone.
    const engine::Handle<engine::Sprite> spriteHandle(sprite);
    const engine::Handle<engine::Texture2D> textureHandle(sprite->texture());
    const engine::Handle<engine::AudioClip> clipHandle(clip);
    EXPECT_EQ(world.engine().AssetCount(), 3u);  // the sprite, its texture, the clip
    bundle->Unload(true);
    EXPECT_FALSE(spriteHandle);
    EXPECT_FALSE(textureHandle);
    EXPECT_FALSE(clipHandle);
    EXPECT_EQ(world.engine().AssetCount(), 0u);
    // Going through a dead handle must throw rather than touch freed memory, and the message must
    // still give the type and name of the lost asset.
    try {
        (void)clipHandle->length();
        FAIL() << "a destroyed clip was usable";
    } catch (const engine::DestroyedObjectError& e) {
        EXPECT_NE(std::string(e.what()).find("'AudioClip' named 'click.wav'"), std::string::npos) << e.what();
    }
}

TEST_F(AssetBundleAsyncTest, UnloadWithFalseKeepsLoadedAssetsUsableButLoadsNoMore) {
    const engine::Handle<engine::Sprite> sprite(bundle->LoadAsset<engine::Sprite>("logo.png", AssetType::Sprite));
    // Asked before the unload but not yet run. It must still complete in the next frame, with a
    // null asset and one logged error, so that nobody waits on it forever.
    auto pending = bundle->LoadAssetAsync("notes.txt", AssetType::Text);
    bundle->Unload(false);
    world.RunFrame();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect().width, 4);
    ASSERT_TRUE(pending->isDone());
    EXPECT_EQ(pending->asset(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("requested after the bundle was unloaded"), std::string::npos) << errors[0];
    // Object.Destroy of a kept asset frees it at the end of the frame.
    world.engine().Destroy(*sprite);
    // Destroy only marks the sprite, so the handle stays valid until the next RunFrame has ended.
    EXPECT_TRUE(sprite);
    world.RunFrame();
    EXPECT_FALSE(sprite);
}

TEST_F(AssetBundleAsyncTest, ALoadFromABundleDestroyedMeanwhileCompletesWithNone) {
    auto pending = bundle->LoadAssetAsync("notes.txt", AssetType::Text);
    // The request now outlives its bundle, so the frame below has to finish it without reaching
    // into the bundle.
    bundle.reset();
    world.RunFrame();
    ASSERT_TRUE(pending->isDone());
    EXPECT_EQ(pending->asset(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("destroyed before the load ran"), std::string::npos) << errors[0];
}

TEST_F(AssetBundleAsyncTest, ADroppedRequestLoadsNothing) {
    // Resetting the returned request at once leaves nobody waiting for it. Two frames go past the
    // point where the load would have run, and no asset may appear.
    bundle->LoadAssetAsync("logo.png", AssetType::Sprite).reset();
    world.RunFrames(2);
    EXPECT_EQ(world.engine().AssetCount(), 0u);
}

}  // namespace
