#pragma once
// A small module source folder in a temporary folder, as the pack tests use it: two script folders,
// a screen bundle that depends on an art bundle (a picture, a sound, a text) and its module.json.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileRead.h"
#include "engine/io/XorScramble.h"
#include "engine/testing/TempDir.h"
#include "tools/pack/ModuleDescription.h"
#include "tools/pack/ModuleLayout.h"
#include "tools/pack/ModulePacker.h"
#include "tools/pack/PackProgress.h"

namespace thistle::testing {

class PackFixture : public ::testing::Test {
protected:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr const char* kKey = "abcdefghijkl";

    // A 4 x 4 RGBA picture.
    static Bytes Png() {
        return {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
                0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x06, 0x00, 0x00, 0x00, 0xa9, 0xf1, 0x9e, 0x7e, 0x00,
                0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x38, 0x61, 0x74, 0xe2, 0x3f, 0x32, 0x66,
                0x20, 0x5d, 0x00, 0x00, 0xd0, 0xd7, 0x2c, 0x11, 0xb3, 0x3b, 0x95, 0xf8, 0x00, 0x00, 0x00, 0x00, 0x49,
                0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    }

    // 100 frames of silence, mono 16-bit PCM at 8000 Hz.
    static Bytes Wav() {
        std::string wav;
        const auto put = [&](std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff);
        };
        wav += "RIFF", put(36 + 200, 4), wav += "WAVEfmt ", put(16, 4), put(1, 2), put(1, 2), put(8000, 4);
        put(16000, 4), put(2, 2), put(16, 2), wav += "data", put(200, 4);
        wav.append(200, '\0');
        return Bytes(wav.begin(), wav.end());
    }

    static constexpr const char* kDescription = R"({
  "module": "hall",
  "scriptBundles": [{"bundle": "lua.abpack", "folder": "lua"}, {"bundle": "runelib.abpack", "folder": "runelib"}],
  "bundles": [
    {"name": "ui/screen.abpack", "dependencies": ["common/art.abpack"],
     "assets": [{"name": "Screen", "type": "prefab", "file": "ui/Screen.json"}]},
    {"name": "common/art.abpack",
     "assets": [{"name": "logo", "type": "sprite", "file": "art/logo.png", "rect": [0, 0, 4, 2], "pivot": [0.5, 0]},
                {"name": "click", "type": "audio", "file": "sound/click.wav"},
                {"type": "text", "file": "text/notice.txt"}]}
  ]
})";

    static constexpr const char* kScreen = R"({"prefab": {"name": "Screen", "rect": true, "children": [
  {"name": "Title", "rect": true, "components": [{"type": "Text", "fields": {"text": "大厅", "fontSize": 30}}]},
  {"name": "Logo", "rect": true, "components": [{"type": "Image"}]},
  {"name": "Play", "rect": true, "components": [{"type": "Image"}, {"type": "Button"}]},
  {"name": "Volume", "rect": true, "components": [{"type": "Slider", "fields": {"value": 0.25}}]}]}})";

    void SetUp() override {
        _dir.Write("src/module.json", kDescription);
        _dir.Write("src/lua/Logic/Game.lua", "Game = {}\n");
        _dir.Write("src/lua/Logic/Screen.lua", "return {}\n");
        _dir.Write("src/runelib/Common/Log.lua", "return {}\n");
        _dir.Write("src/ui/Screen.json", kScreen);
        _dir.Write("src/text/notice.txt", "今晚八点开赛\n");
        WriteBytes("src/art/logo.png", Png());
        WriteBytes("src/sound/click.wav", Wav());
    }

    void WriteBytes(const std::string& relative, const Bytes& bytes) const {
        _dir.Write(relative, std::string(bytes.begin(), bytes.end()));
    }

    std::filesystem::path Src() const { return _dir.path() / "src"; }
    std::filesystem::path Out() const { return _dir.path() / "out"; }
    const engine::testing::TempDir& Dir() const { return _dir; }

    pack::ModuleLayout Pack(const std::string& description = kDescription) const {
        pack::PackProgress quiet(0, 0, nullptr);
        return pack::ModulePacker::Pack(Src(), pack::ModuleDescription::Parse(description, "module.json"), kKey, quiet);
    }

    static Bytes Read(const std::filesystem::path& path) {
        auto bytes = engine::ReadFileBytes(path);
        if (!bytes) throw std::runtime_error("cannot read " + path.string());
        return *bytes;
    }

    static Bytes Descrambled(Bytes bytes) {
        engine::XorScramble(bytes, kKey);
        return bytes;
    }

private:
    engine::testing::TempDir _dir;
};

}  // namespace thistle::testing
