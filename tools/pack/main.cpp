// thistle-pack: builds the files of a module folder (scrambled asset and script bundles, the manifest
// bundle, files.txt and its signature) and checks them again.
//
//   thistle-pack module <srcdir> <outdir> [--description <module.json>] [--key <12 bytes>]
//                [--sign-key <private.pem>] [--server <root> --channel <name> --platform <name>...]
//   thistle-pack scripts <srcdir> <out.abpack> [--key <12 bytes>]
//   thistle-pack unpack <in.abpack> <outdir> [--key <12 bytes>]
//   thistle-pack keygen <private.pem> <public.hex> [--force]
//   thistle-pack verify <module-folder> [--public-key <public.hex>]
//   thistle-pack android-package <package-folder> <out.apk>
//
// A bundle is a zip archive with "bundle.json" and the files it lists (engine/assets/AssetBundle.h); every
// bundle but a module's manifest bundle is then XORed with the key (engine::XorScramble). The key
// defaults to the build's key. See tools/pack/README.md.

#include <CLI/CLI.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/AsciiCase.h"
#include "engine/assets/AssetBundle.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileRead.h"
#include "engine/io/XorScramble.h"
#include "engine/io/ZipArchive.h"
#include "engine/io/ZipWriter.h"
#include "tools/pack/ManifestSigner.h"
#include "tools/pack/ModuleDescription.h"
#include "tools/pack/ModuleLayout.h"
#include "tools/pack/ModulePacker.h"
#include "tools/pack/PackProgress.h"
#include "util/StringUtility.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using namespace thistle::pack;

namespace {

constexpr std::size_t kKeyLength = 12;

Bytes ReadFile(const fs::path& path) {
    std::string reason;
    auto bytes = engine::ReadFileBytes(path, &reason);
    if (!bytes) throw std::runtime_error(path.string() + " " + reason);
    return std::move(*bytes);
}

std::string ReadText(const fs::path& path) {
    const Bytes bytes = ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

std::span<const std::uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

int PackScripts(const fs::path& srcdir, const fs::path& out, const std::string& key) {
    std::size_t count = 0;
    Bytes bytes = ModulePacker::PackScripts(srcdir, engine::ToLowerAscii(out.stem().string()), nullptr, &count);
    engine::XorScramble(bytes, key);
    engine::WriteFileAtomically(out, bytes);
    if (count == 0) std::fprintf(stderr, "warning: no .lua files under %s\n", srcdir.string().c_str());
    std::printf("packed %zu scripts into %s\n", count, out.string().c_str());
    return 0;
}

int Unpack(const fs::path& in, const fs::path& outdir, const std::string& key) {
    Bytes bytes = ReadFile(in);
    engine::XorScramble(bytes, key);
    // The engine log says why a bundle does not load.
    auto bundle = engine::AssetBundle::LoadFromMemory(bytes, in.string());
    if (!bundle) return 1;
    const auto archive = engine::ZipArchive::FromMemory(std::move(bytes), engine::ZipArchive::Names::SafeOnly, in.string());
    for (auto& name : archive.EntryNames()) engine::WriteFileAtomically(outdir / name, archive.Read(name));
    std::printf("bundle '%s': %zu assets\n", bundle->name().c_str(), bundle->GetAllAssetNames().size());
    for (auto& name : bundle->GetAllAssetNames()) std::printf("  %s\n", name.c_str());
    return 0;
}

struct ModuleOptions {
    std::string srcdir, outdir, description, signKey, server, channel;
    std::vector<std::string> platforms;
    std::size_t progressEvery = 100;
    std::int64_t version = 0;
    bool quiet = false;
};

int PackModule(const ModuleOptions& o, const std::string& key) {
    const fs::path descriptionFile = o.description.empty() ? fs::path(o.srcdir) / ModuleDescription::kFileName
                                                           : fs::path(o.description);
    const ModuleDescription description = ModuleDescription::Load(descriptionFile);
    PackProgress progress(0, o.progressEvery, o.quiet ? nullptr : stdout);
    ModuleLayout layout = ModulePacker::Pack(o.srcdir, description, key, progress);
    layout.SetVersion(o.version);

    std::optional<Bytes> signature;
    if (!o.signKey.empty()) signature = ManifestSigner::Sign(AsBytes(layout.FilesTxt()), ReadText(o.signKey));

    std::vector<fs::path> targets = {o.outdir};
    for (const auto& platform : o.platforms)
        targets.push_back(ModuleLayout::ServerFolder(o.server, o.channel, platform, description.module));
    for (const auto& target : targets) {
        layout.WriteTo(target, signature);
        if (!o.quiet)
            std::printf("wrote module '%s' (%zu files%s) to %s\n", description.module.c_str(), layout.files().size(),
                        signature ? ", signed" : "", target.string().c_str());
    }
    return 0;
}

int KeyGen(const fs::path& privateFile, const fs::path& publicFile, bool force) {
    for (const auto& file : {privateFile, publicFile})
        if (!force && fs::exists(file)) throw std::runtime_error(file.string() + " exists already (--force replaces it)");
    const auto keys = ManifestSigner::GenerateKeyPair();
    // The private key is readable by its owner only, from its temporary file on.
    const mode_t old = ::umask(077);
    try {
        engine::WriteFileAtomically(privateFile, AsBytes(keys.privatePem));
    } catch (...) {
        ::umask(old);
        throw;
    }
    ::umask(old);
    const std::string publicHex = keys.publicHex + "\n";
    engine::WriteFileAtomically(publicFile, AsBytes(publicHex));
    std::printf("wrote the private key %s and the public key %s (%s)\n", privateFile.string().c_str(),
                publicFile.string().c_str(), keys.publicHex.c_str());
    return 0;
}

// Every file that files.txt lists has its digest and size; with a public key, files.txt.sig is a good
// signature of files.txt.
int Verify(const fs::path& folder, const std::string& publicKeyFile) {
    const std::string manifest = ReadText(folder / ModuleLayout::kManifestName);
    int bad = 0;
    std::size_t count = 0;
    std::istringstream lines(manifest);
    for (std::string line; std::getline(lines, line);) {
        if (count == 0 && ModuleLayout::IsVersionLine(line)) continue;
        ++count;
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');) fields.push_back(field);
        if (fields.size() < 3 || !engine::ZipArchive::IsSafeEntryName(fields[0])) {
            std::fprintf(stderr, "line %zu is malformed: %s\n", count, line.c_str());
            ++bad;
            continue;
        }
        std::error_code ec;
        const fs::path file = folder / fields[0];
        if (!fs::is_regular_file(file, ec)) {
            std::fprintf(stderr, "%s is missing\n", fields[0].c_str());
            ++bad;
        } else if (StringUtility::GetFileMd5(file.string()) != fields[1] ||
                   std::to_string(fs::file_size(file)) != Trimmed(fields[2])) {
            std::fprintf(stderr, "%s differs from files.txt\n", fields[0].c_str());
            ++bad;
        }
    }
    if (!publicKeyFile.empty()) {
        const fs::path sigFile = folder / ModuleLayout::kSignatureName;
        std::error_code ec;
        if (!fs::is_regular_file(sigFile, ec)) {
            std::fprintf(stderr, "files.txt is not signed\n");
            ++bad;
        } else if (!ManifestSigner::Verify(AsBytes(manifest), ReadFile(sigFile), Trimmed(ReadText(publicKeyFile)))) {
            std::fprintf(stderr, "the signature of files.txt is not good\n");
            ++bad;
        }
    }
    if (bad) {
        std::fprintf(stderr, "%s: %d problem(s)\n", folder.string().c_str(), bad);
        return 1;
    }
    std::printf("%s: %zu files match files.txt%s\n", folder.string().c_str(), count,
                publicKeyFile.empty() ? "" : "; the signature is good");
    return 0;
}

// The Android package: the package folder's StreamingAssets/ become the package's assets/ and its
// Resources/ become assets/Resources/ (engine/core/Application.h).
int AndroidPackage(const fs::path& folder, const fs::path& out) {
    std::vector<std::pair<std::string, fs::path>> entries;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"StreamingAssets", "assets/"},
                                   std::pair<std::string, std::string>{"Resources", "assets/Resources/"}}) {
        const fs::path root = folder / from;
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            if (!engine::ZipArchive::IsSafeEntryName(relative))
                throw std::runtime_error("cannot package '" + relative + "': unsafe name");
            entries.emplace_back(to + relative, entry.path());
        }
    }
    if (entries.empty()) throw std::runtime_error(folder.string() + " has no files under StreamingAssets/ or Resources/");
    std::sort(entries.begin(), entries.end());
    engine::ZipWriter writer;
    for (const auto& [name, path] : entries) writer.Add(name, ReadFile(path));
    writer.Save(out);
    std::printf("wrote the Android package %s (%zu files)\n", out.string().c_str(), entries.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Builds and checks the files of module folders: scrambled bundles, the manifest bundle, files.txt"};
    app.require_subcommand(1);
    std::string key = THISTLE_AB_ENCRYPT_KEY;
    const auto keyCheck = CLI::Validator(
        [](const std::string& value) {
            return value.size() == kKeyLength ? std::string() : "the key must be exactly 12 bytes, not " +
                                                                    std::to_string(value.size());
        },
        "12 BYTES");
    ModuleOptions mo;
    auto* module = app.add_subcommand("module", "pack a module's source folder (module.json) into its module folder");
    module->add_option("srcdir", mo.srcdir, "the module's source folder")->required()->check(CLI::ExistingDirectory);
    module->add_option("outdir", mo.outdir, "the module folder to write (as in the data folder or the package)")->required();
    module->add_option("--description", mo.description, "the description file (default: <srcdir>/module.json)")
        ->check(CLI::ExistingFile);
    module->add_option("--key", key, "scrambling key (default: the build's key)")->check(keyCheck);
    module->add_option("--sign-key", mo.signKey, "Ed25519 private key (PEM): also write files.txt.sig")
        ->check(CLI::ExistingFile);
    auto* server = module->add_option("--server", mo.server,
                                      "also write the module to <root>/StreamingAssets/<channel>/<platform>/<module>/");
    auto* channel = module->add_option("--channel", mo.channel, "download channel of the server copy: one folder name, the text of the package's "
                                       "Resources/channel.txt; \"\" for a package without one");
    auto* platform = module->add_option("--platform", mo.platforms, "server platform folder (repeatable): android, ios, win32, unknow")
                         ->check(CLI::IsMember(ModuleLayout::ServerPlatforms()));
    server->needs(channel)->needs(platform);
    channel->needs(server);
    platform->needs(server);
    module->add_option("--version", mo.version,
                       "manifest version, 1 or more, written as files.txt's first line (signed with it): a host "
                       "that checks signatures refuses a version lower than one it accepted")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{1} << 53));
    module->add_option("--progress-every", mo.progressEvery, "a progress line every this many files (and every second)");
    module->add_flag("--quiet", mo.quiet, "no progress lines");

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

    std::string privateFile, publicFile;
    bool force = false;
    auto* keygen = app.add_subcommand("keygen", "make an Ed25519 key pair for signing files.txt");
    keygen->add_option("private", privateFile, "private key file to write (PEM, readable by its owner only)")->required();
    keygen->add_option("public", publicFile, "public key file to write (64 hexadecimal digits)")->required();
    keygen->add_flag("--force", force, "replace existing key files");

    std::string verifyFolder, publicKey;
    auto* verify = app.add_subcommand("verify", "check a module folder against its files.txt (and its signature)");
    verify->add_option("folder", verifyFolder, "the module folder")->required()->check(CLI::ExistingDirectory);
    verify->add_option("--public-key", publicKey, "public key file: also check files.txt.sig")->check(CLI::ExistingFile);

    std::string packageFolder, apk;
    auto* android = app.add_subcommand("android-package", "zip a package folder (StreamingAssets/, Resources/) as an Android package");
    android->add_option("folder", packageFolder, "the package folder")->required()->check(CLI::ExistingDirectory);
    android->add_option("out", apk, "the package file to write")->required();

    CLI11_PARSE(app, argc, argv);
    try {
        if (key.size() != kKeyLength) throw std::runtime_error("the build's key is not 12 bytes");
        if (*module) return PackModule(mo, key);
        if (*scripts) return PackScripts(srcdir, out, key);
        if (*unpack) return Unpack(in, outdir, key);
        if (*keygen) return KeyGen(privateFile, publicFile, force);
        if (*verify) return Verify(verifyFolder, publicKey);
        return AndroidPackage(packageFolder, apk);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "thistle-pack: %s\n", e.what());
        return 1;
    }
}
