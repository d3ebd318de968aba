// Replays the hostile inputs kept in data/hostile/<fuzz target>/: the findings of the fuzz targets
// (fuzz/) and the files of faults found otherwise, each in the input form of its fuzz target. Every
// input must load or be refused with the loader's own error, never crash or throw anything else; the
// inputs listed below must end exactly so.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/text/Font.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontLibrary.h"
#include "engine/image/ImageDecoder.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/SceneLoader.h"
#include "engine/text/TextGenerator.h"
#include "engine/testing/World.h"
#include "engine/animation/AnimationFormatError.h"
#include "engine/animation/AnimatorController.h"
#include "fuzz/FuzzAnimatorPlay.h"
#include "fuzz/FuzzBundleInput.h"
#include "fuzz/FuzzControlEvents.h"
#include "fuzz/FuzzProbe.h"
#include "fuzz/FuzzTextInput.h"
#include "tests/engine/core/EngineLogErrors.h"

namespace fs = std::filesystem;
using engine::testing::World;

namespace {

const bool registered = fuzz::FuzzProbe::Register();

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// File name to a part of the error it must end with ("" for an input that loads).
using Expected = std::map<std::string, std::string>;

class HostileInputTest : public EngineLogErrors {
protected:
    // Runs every input of `target` through `load`, which returns the loader's error ("" when it
    // loaded), and checks the listed ones.
    void Replay(const std::string& target, const Expected& expected,
                const std::function<std::string(const std::string& name, const std::string& bytes)>& load) {
        std::vector<fs::path> inputs;
        for (auto& entry : fs::directory_iterator(fs::path(THISTLE_TEST_DATA) / "hostile" / target))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
        std::size_t listed = 0;
        for (auto& path : inputs) {
            const std::string name = path.filename().string();
            SCOPED_TRACE(target + "/" + name);
            errors.clear();
            const std::string error = load(name, ReadAll(path));
            auto it = expected.find(name);
            if (it == expected.end()) continue;
            ++listed;
            if (it->second.empty()) EXPECT_EQ(error, "");
            else EXPECT_NE(error.find(it->second), std::string::npos) << error;
        }
        EXPECT_EQ(listed, expected.size()) << "a listed input of " << target << " is missing";
    }
};

}  // namespace

// A bundle that loads goes on as in its fuzz target: its prefab assets are read as prefabs, and the
// first one refused gives the result.
TEST_F(HostileInputTest, BundlesLoadOrAreRefusedWithOneLogError) {
    World world;
    const Expected expected = {
        {"deep-entry", "nested deeper than 512 levels"},
        {"fuzz-prefab-asset-number-overflow", "ui/card.prefab:1:212: number overflow parsing '1e400'"},
    };
    Replay("asset_bundle", expected, [this](const std::string& name, const std::string& bytes) -> std::string {
        auto archive = fuzz::FuzzBundleInput::ToArchive(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        if (!archive) return "not a bundle input";
        auto bundle = engine::AssetBundle::LoadFromMemory(std::move(*archive), name);
        if (!bundle) {
            EXPECT_EQ(errors.size(), 1u);
            EXPECT_NE(errors.empty() ? std::string::npos : errors[0].find(name), std::string::npos);
            return errors.empty() ? "refused without an error" : errors[0];
        }
        std::string refused;
        for (auto& asset : bundle->GetAllAssetNames()) {
            const engine::AssetInfo* info = bundle->FindAsset(asset);
            EXPECT_TRUE(info) << asset;
            if (!info || info->type != "prefab") continue;
            const auto content = bundle->LoadAssetBytes(asset);
            if (!content) continue;
            try {
                engine::Prefab::FromText(std::string(content->begin(), content->end()), asset);
            } catch (const engine::SceneError& e) {
                if (refused.empty()) refused = e.what();
            }
        }
        return refused;
    });
}

// A scene that loads raises its controls' events as in its fuzz target; a cascade of bound calls that
// does not end by itself is cut short with one engine log error, which is the result.
TEST_F(HostileInputTest, ScenesLoadOrAreRefusedWithASceneError) {
    World world;
    const Expected expected = {
        {"number-out-of-range.json", "1:37: number overflow parsing '1e400'"},
        {"deep-fields.json", "nested deeper than 512 levels"},
        {"fuzz-number-overflow", "3:42: number overflow parsing '1e400'"},
        {"button-presses-itself.json", "B's onClick calling Button.Press skipped"},
        {"slider-calls-set-it-both-ways.json", "S's onValueChanged calling Slider.SetValue skipped"},
        {"presses-doubling-down-a-chain.json", "4096 in all"},
    };
    Replay("scene_loader", expected, [&world, this](const std::string& name, const std::string& text) -> std::string {
        try {
            engine::SceneLoader::LoadSceneFromText(text, name);
            fuzz::FuzzControlEvents(world.engine().RootObjects());
            return errors.empty() ? "" : errors.front();
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.file(), name);
            return e.what();
        }
    });
}

TEST_F(HostileInputTest, PrefabsInstantiateOrAreRefusedWithASceneError) {
    World world;
    const Expected expected = {
        {"deep-fields.json", "nested deeper than 512 levels"},
        {"fuzz-number-overflow", "2:67: number overflow parsing '1e400'"},
        {"toggles-setting-each-other.json", "onValueChanged calling Toggle.SetIsOn skipped"},
    };
    Replay("prefab", expected, [&world, this](const std::string& name, const std::string& text) -> std::string {
        try {
            const auto prefab = engine::Prefab::FromText(text, name);
            engine::GameObject& copy = prefab.Instantiate();
            fuzz::FuzzControlEvents({&copy});
            world.engine().DestroyImmediate(copy);
            return errors.empty() ? "" : errors.front();
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.file(), name);
            return e.what();
        }
    });
}

TEST_F(HostileInputTest, PicturesDecodeOrAreRefusedWithADecodeError) {
    const Expected expected = {
        {"jpeg-huffman-table-overflow.jpg", "damaged JPEG picture: a Huffman table of"},
        {"png-empty-first-idat.png", "damaged PNG picture"},
        {"png-2gib-data-chunk.png", "damaged PNG picture: its data asks for more memory than its size allows"},
    };
    Replay("image_decoder", expected, [](const std::string&, const std::string& bytes) -> std::string {
        try {
            const auto image = engine::ImageDecoder::Decode(
                std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
            EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height * image.channels);
            return "";
        } catch (const engine::ImageDecoder::DecodeError& e) {
            return e.what();
        }
    });
}

TEST_F(HostileInputTest, SoundsReadOrAreRefusedWithADecodeError) {
    const Expected expected = {
        {"ogg-damaged-setup-header.ogg", "damaged Ogg sound"},
    };
    Replay("audio_decoder", expected, [](const std::string&, const std::string& bytes) -> std::string {
        try {
            const auto info = engine::AudioDecoder::Read(
                std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
            EXPECT_GT(info.frames, 0);
            return "";
        } catch (const engine::AudioDecoder::DecodeError& e) {
            return e.what();
        }
    });
}

// Every input lays out in the fuzzer's small atlas, one after another as the fuzzer runs them, into a
// layout that holds together.
TEST_F(HostileInputTest, LabelTextsLayOutWhateverTheirMarkupBytesAndSettings) {
    auto font = engine::Font::Load(std::string(engine::FontLibrary::kDefaultFontPath));
    engine::FontAtlas atlas(*font, 64, 512);
    const Expected expected = {
        {"deep-nesting", ""},
        {"damaged-utf8-only", ""},
        {"best-fit-in-no-room", ""},
        {"negative-line-spacing", ""},
        {"wide-glyphs-in-narrow-rect", ""},
    };
    Replay("text_layout", expected, [&atlas](const std::string&, const std::string& bytes) -> std::string {
        const fuzz::FuzzTextInput input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        return input.Problem(engine::TextGenerator::Generate(input.text, input.settings, atlas), atlas);
    });
}

// Controllers play as in their fuzz target, or are refused with the place.
TEST_F(HostileInputTest, AnimatorControllersPlayOrAreRefusedWithTheirPlace) {
    World world;
    const Expected expected = {
        {"deep-path.json", ""},
        {"extreme-values.json", "/clips/0/length: a clip's length is 0.001 to 3600 seconds"},
        {"number-overflow.json", "at 1:36: number overflow parsing '1e400'"},
        {"self-off.json", ""},
    };
    Replay("animator_controller", expected, [&world](const std::string& name, const std::string& text) -> std::string {
        try {
            auto controller = engine::AnimatorController::FromText(text, name);
            return fuzz::FuzzAnimatorPlay(world.engine(), *controller);
        } catch (const engine::AnimationFormatError& e) {
            EXPECT_EQ(e.file(), name);
            return e.what();
        }
    });
}
