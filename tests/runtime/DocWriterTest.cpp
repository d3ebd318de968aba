#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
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
            .Doc("The number cut to an integer.", {{"o", "any number"}})
            .StaticMethod("Int", [](const std::string& s) { return static_cast<int>(s.size()); }, {"text"})
            .Doc("The length of a text | in bytes.")
            .StaticMethod("Join", &Util::Join, {"parts", "separator"});
        b.Class<Manager>("Thistlecombe.Manager")
            .Doc("Checks versions.")
            .Constructor<>()
            .Method("Check", &Manager::Check, {"end"})
            .Doc("Whether the version is usable.", {{"end", "the last version."}})
            .Field("state", &Manager::state)
            .Doc("What the manager is doing.");
        lua::BindEngineValueTypes(b);
        b.Enum("engine.KeyCode", {{"Escape", 27}}).Doc("Keys of the keyboard.");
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
             "| Member | Kind | Signature | Description |\n",
             "| `Int` | static method | `Int(o: number): integer` | The number cut to an integer. `o`: any number. |\n",
             "| `Int` | static method | `Int(text: string): integer` | The length of a text \\| in bytes. |\n",
             "| `Join` | static method | `Join(parts: string[], separator: string?): string` |  |\n",
             "## Thistlecombe.Manager\n\nChecks versions.\n\nA host class.\n",
             "| `Check` | method | `Check(end: integer): boolean` | Whether the version is usable. `end`: the last version. |\n",
             "| `state` | field, read/write | `state: string` | What the manager is doing. |\n",
             "| `magnitude` | property, read-only | `magnitude: number` |",
             "| `New` | constructor | `New(x: number, y: number, z: number): engine.Vector3` |",
             "### engine.KeyCode\n\nKeys of the keyboard.\n\n",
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
              "---The number cut to an integer.\n---\n---`Int(text: string): integer`: The length of a text | in bytes.\n"
              "---@param o number any number\n---@return integer\n---@overload fun(text: string): integer\n"
              "function Thistlecombe.Util.Int(o) end\n\n"
              "---@param parts string[]\n---@param separator string?\n---@return string\n"
              "function Thistlecombe.Util.Join(parts, separator) end\n");
    const std::string manager = lua::DocWriter::Annotations(*record.GetType("Thistlecombe.Manager"));
    EXPECT_NE(manager.find("\n---Checks versions.\n---@class Thistlecombe.Manager\n"), std::string::npos) << manager;
    EXPECT_NE(manager.find("---@field state string What the manager is doing.\n"), std::string::npos) << manager;
    EXPECT_NE(manager.find("---Whether the version is usable.\n"), std::string::npos) << manager;
    EXPECT_NE(manager.find("---@overload fun(): Thistlecombe.Manager\n"), std::string::npos) << manager;
    EXPECT_NE(manager.find("---@param end_ integer the last version.\n"), std::string::npos) << manager;  // a keyword renamed
    EXPECT_NE(manager.find("function Thistlecombe.Manager:Check(end_) end\n"), std::string::npos) << manager;
    EXPECT_NE(lua::DocWriter::Annotations(*record.GetEnum("engine.KeyCode"))
                  .find("---Keys of the keyboard.\n---@enum engine.KeyCode\n"),
              std::string::npos);
}

TEST_F(DocWriterTest, UndescribedNamesEachMemberAndOverloadWithoutALine) {
    const auto missing = state.Record().Undescribed();
    auto has = [&](const std::string& name) { return std::find(missing.begin(), missing.end(), name) != missing.end(); };
    EXPECT_TRUE(has("Thistlecombe.Util.Join(parts: string[], separator: string?): string"));
    EXPECT_TRUE(has("Thistlecombe.Manager.New(): Thistlecombe.Manager"));
    EXPECT_FALSE(has("engine.Vector3.magnitude"));  // the engine's value types describe theirs
    for (const auto& name : missing) EXPECT_EQ(name.find("Thistlecombe.Util.Int"), std::string::npos) << name;
    EXPECT_FALSE(has("Thistlecombe.Manager.state"));
    EXPECT_FALSE(has("Thistlecombe.Manager.Check(end: integer): boolean"));
}

TEST_F(DocWriterTest, MalformedDescriptionsAreRefusedAtTheBinding) {
    lua::Binder b(state);
    auto builder = b.Class<Util>("Thistlecombe.Util").StaticMethod("Twice", &Util::Int, {"o"});
    EXPECT_THROW(builder.Doc(""), std::logic_error);
    EXPECT_THROW(builder.Doc("One line.\nAnother."), std::logic_error);
    EXPECT_THROW(builder.Doc("Doubles it.", {{"x", "a number"}}), std::logic_error);  // no such parameter
    EXPECT_THROW(builder.Doc("Doubles it.", {{"o", ""}}), std::logic_error);
    auto field = b.Class<Manager>("Thistlecombe.Manager").Field("state", &Manager::state);
    EXPECT_THROW(field.Doc("A state.", {{"value", "the new state"}}), std::logic_error);  // a field takes none
    EXPECT_THROW(b.Enum("engine.Empty", {}).Doc("Two\rlines."), std::logic_error);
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
