#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/TempDir.h"
#include "runtime/Binder.h"
#include "runtime/DocWriter.h"
#include "runtime/State.h"
#include "engine/core/bind/EngineValueTypes.h"

namespace {

struct Util {
    static int Int(double o) { return static_cast<int>(o); }
    static std::string Join(const std::vector<std::string>& parts, std::optional<std::string> separator) {
        std::string out;
        for (const auto& p : parts) out += (out.empty() ? "" : separator.value_or(",")) + p;
        return out;
    }
};

struct Manager {
    bool Check(int version) const { return version > 0; }
    std::string state = "idle";
};

class DocWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        lua::Binder b(state);
        b.Class<Util>("Thistlecombe.Util")
            .StaticMethod("Int", &Util::Int, {"o"})
            .StaticMethod("Int", [](const std::string& s) { return static_cast<int>(s.size()); }, {"text"})
            .StaticMethod("Join", &Util::Join, {"parts", "separator"});
        b.Class<Manager>("Thistlecombe.Manager")
            .Constructor<>()
            .Method("Check", &Manager::Check, {"end"})
            .Field("state", &Manager::state);
        lua::BindEngineValueTypes(b);
        b.Enum("engine.KeyCode", {{"Escape", 27}});
    }

    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    lua::State state;
};

TEST_F(DocWriterTest, MarkdownListsEveryClassMemberAndEnum) {
    const std::string md = lua::DocWriter::Markdown(state.Record());
    for (const char* line : {
             "## Thistlecombe.Util\n",
             "| `Int` | static method | `Int(o: number): integer` |\n",
             "| `Int` | static method | `Int(text: string): integer` |\n",
             "| `Join` | static method | `Join(parts: string[], separator: string?): string` |\n",
             "| `Check` | method | `Check(end: integer): boolean` |\n",
             "| `state` | field, read/write | `state: string` |\n",
             "| `magnitude` | property, read-only | `magnitude: number` |\n",
             "| `New` | constructor | `New(x: number, y: number, z: number): engine.Vector3` |\n",
             "### engine.KeyCode\n",
             "| `Escape` | 27 |\n",
         })
        EXPECT_NE(md.find(line), std::string::npos) << line;
    EXPECT_LT(md.find("## engine.Color"), md.find("## engine.Vector2"));  // sorted by name
}

TEST_F(DocWriterTest, AnnotationsFollowTheLanguageServersFormat) {
    const auto& record = state.Record();
    EXPECT_EQ(lua::DocWriter::Annotations(*record.GetType("Thistlecombe.Util")),
              "---@meta\n-- Generated from the runtime's bindings; do not edit.\n\n"
              "---@class Thistlecombe.Util\n"
              "Thistlecombe.Util = {}\n\n"
              "---@param o number\n---@return integer\n---@overload fun(text: string): integer\n"
              "function Thistlecombe.Util.Int(o) end\n\n"
              "---@param parts string[]\n---@param separator string?\n---@return string\n"
              "function Thistlecombe.Util.Join(parts, separator) end\n");
    const std::string manager = lua::DocWriter::Annotations(*record.GetType("Thistlecombe.Manager"));
    EXPECT_NE(manager.find("---@field state string\n"), std::string::npos) << manager;
    EXPECT_NE(manager.find("---@overload fun(): Thistlecombe.Manager\n"), std::string::npos) << manager;
    EXPECT_NE(manager.find("---@param end_ integer\n"), std::string::npos) << manager;  // a keyword renamed
    EXPECT_NE(manager.find("function Thistlecombe.Manager:Check(end_) end\n"), std::string::npos) << manager;
    EXPECT_NE(lua::DocWriter::Annotations(*record.GetEnum("engine.KeyCode")).find("---@enum engine.KeyCode\n"),
              std::string::npos);
}

TEST_F(DocWriterTest, WritesTheFiles) {
    engine::testing::TempDir folder;
    lua::DocWriter::WriteMarkdown(state.Record(), folder.path() / "docs" / "api.md");
    lua::DocWriter::WriteAnnotations(state.Record(), folder.path() / "annotations");
    EXPECT_EQ(Read(folder.path() / "docs" / "api.md"), lua::DocWriter::Markdown(state.Record()));
    EXPECT_EQ(Read(folder.path() / "annotations" / "_namespaces.lua"),
              "---@meta\n-- Generated from the runtime's bindings; do not edit.\n\nThistlecombe = {}\nengine = {}\n");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "annotations"))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Thistlecombe.Manager.lua", "Thistlecombe.Util.lua", "_namespaces.lua",
                                               "engine.Color.lua", "engine.KeyCode.lua", "engine.Vector2.lua",
                                               "engine.Vector3.lua"}));
}

}  // namespace
