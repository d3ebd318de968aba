// thistle-pack: packs the scripts of a folder into a scrambled asset bundle, and unpacks one again.
//
//   thistle-pack scripts <srcdir> <out.abpack> [--key <12 bytes>]
//   thistle-pack unpack <in.abpack> <outdir> [--key <12 bytes>]
//
// A bundle is a zip archive with "bundle.json" (name = the output file's stem in lower case, one text
// asset per .lua file, named by its path relative to srcdir with "/" separators) and the files; the
// whole file is then XORed with the key (engine::XorScramble). The key defaults to the build's key.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AsciiCase.h"
#include "engine/AtomicFile.h"
#include "engine/FileRead.h"
#include "engine/AssetBundle.h"
#include "engine/XorScramble.h"
#include "engine/ZipArchive.h"
#include "engine/ZipWriter.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr std::size_t kKeyLength = 12;

Bytes ReadFile(const fs::path& path) {
    std::string reason;
    auto bytes = engine::ReadFileBytes(path, &reason);
    if (!bytes) throw std::runtime_error(path.string() + " " + reason);
    return std::move(*bytes);
}

// Writes through a temporary name and a rename, so an interrupted run leaves no half file.
void WriteFile(const fs::path& path, const Bytes& bytes) { engine::WriteFileAtomically(path, bytes); }

int PackScripts(const fs::path& srcdir, const fs::path& out, const std::string& key) {
    std::vector<std::string> scripts;
    for (auto& entry : fs::recursive_directory_iterator(srcdir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".lua") continue;
        scripts.push_back(fs::relative(entry.path(), srcdir).generic_string());
    }
    std::sort(scripts.begin(), scripts.end());

    // Asset names are case-insensitive: two files that differ only in case would clash in the bundle.
    std::map<std::string, std::string> lowered;
    for (auto& name : scripts) {
        if (!engine::ZipArchive::IsSafeEntryName(name)) throw std::runtime_error("cannot pack '" + name + "': unsafe name");
        auto [it, fresh] = lowered.emplace(engine::ToLowerAscii(name), name);
        if (!fresh) throw std::runtime_error("'" + it->second + "' and '" + name + "' differ only in case");
    }

    nlohmann::json index = {{"name", engine::ToLowerAscii(out.stem().string())},
                            {"assets", nlohmann::json::array()},
                            {"dependencies", nlohmann::json::array()}};
    for (auto& name : scripts) index["assets"].push_back({{"name", name}, {"type", "text"}, {"file", name}});
    engine::ZipWriter writer;
    writer.Add("bundle.json", std::string_view(index.dump(2)));
    for (auto& name : scripts) writer.Add(name, ReadFile(srcdir / name));

    Bytes bytes = writer.ToBytes();
    engine::XorScramble(bytes, key);
    WriteFile(out, bytes);
    if (scripts.empty()) std::fprintf(stderr, "warning: no .lua files under %s\n", srcdir.string().c_str());
    std::printf("packed %zu scripts into %s\n", scripts.size(), out.string().c_str());
    return 0;
}

int Unpack(const fs::path& in, const fs::path& outdir, const std::string& key) {
    Bytes bytes = ReadFile(in);
    engine::XorScramble(bytes, key);
    // The engine log says why a bundle does not load.
    auto bundle = engine::AssetBundle::LoadFromMemory(bytes, in.string());
    if (!bundle) return 1;
    const auto archive = engine::ZipArchive::FromMemory(std::move(bytes), engine::ZipArchive::Names::SafeOnly, in.string());
    for (auto& name : archive.EntryNames()) WriteFile(outdir / name, archive.Read(name));
    std::printf("bundle '%s': %zu assets\n", bundle->name().c_str(), bundle->GetAllAssetNames().size());
    for (auto& name : bundle->GetAllAssetNames()) std::printf("  %s\n", name.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Packs scripts into scrambled asset bundles"};
    app.require_subcommand(1);
    std::string key = THISTLE_AB_ENCRYPT_KEY;
    const auto keyCheck = CLI::Validator(
        [](const std::string& value) {
            return value.size() == kKeyLength ? std::string() : "the key must be exactly 12 bytes, not " +
                                                                    std::to_string(value.size());
        },
        "12 BYTES");

    std::string srcdir, out;
    auto* scripts = app.add_subcommand("scripts", "pack every .lua file under a folder into a scrambled bundle");
    scripts->add_option("srcdir", srcdir, "folder of the scripts")->required()->check(CLI::ExistingDirectory);
    scripts->add_option("out", out, "bundle file to write, e.g. lua.abpack")->required();
    scripts->add_option("--key", key, "scrambling key (default: the build's key)")->check(keyCheck);

    std::string in, outdir;
    auto* unpack = app.add_subcommand("unpack", "descramble a bundle and extract its files, for checking");
    unpack->add_option("in", in, "bundle file")->required()->check(CLI::ExistingFile);
    unpack->add_option("outdir", outdir, "folder to extract into")->required();
    unpack->add_option("--key", key, "scrambling key (default: the build's key)")->check(keyCheck);

    CLI11_PARSE(app, argc, argv);
    try {
        if (key.size() != kKeyLength) throw std::runtime_error("the build's key is not 12 bytes");
        if (*scripts) return PackScripts(srcdir, out, key);
        return Unpack(in, outdir, key);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "thistle-pack: %s\n", e.what());
        return 1;
    }
}
