#include <gtest/gtest.h>

#include <set>

#include <filesystem>
#include <fstream>

#include "app/AppConst.h"
#include "app/Util.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/testing/World.h"

using Thistlecombe::AppConst;
using Thistlecombe::Util;
using engine::RuntimePlatform;
using engine::testing::World;
namespace fs = std::filesystem;

TEST(AppConst, DecryptBundleIsItsOwnInverseAndRepeatsTheKey) {
    ASSERT_EQ(AppConst::ABEncryptKey.size(), 12u);
    EXPECT_EQ(AppConst::DecryptBundle(static_cast<std::vector<std::uint8_t>*>(nullptr)), nullptr);
    std::vector<std::uint8_t> empty;
    EXPECT_EQ(AppConst::DecryptBundle(&empty), &empty);
    EXPECT_TRUE(empty.empty());

    std::vector<std::uint8_t> data(40);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    const auto original = data;
    auto* same = AppConst::DecryptBundle(&data);
    EXPECT_EQ(same, &data);  // in place
    const auto key = AppConst::ABEncryptKey;
    for (std::size_t i : {0u, 1u, 11u, 12u, 13u, 25u})
        EXPECT_EQ(data[i], static_cast<std::uint8_t>(original[i] ^ static_cast<std::uint8_t>(key[i % 12]))) << i;
    AppConst::DecryptBundle(&data);
    EXPECT_EQ(data, original);
}

TEST(Util, FolderRulesPerPlatform) {
    struct Case {
        RuntimePlatform platform;
        std::string platformName;
        std::string dataPath;        // relative to the simulated root
        std::string appContentPath;  // "{root}" stands for the root
        std::string relativePath;
    };
    const std::string phoneAndroid = "/storage/emulated/0/Android/data/com.tallowgrove.app/files/thistlecombe/";
    const Case cases[] = {
        {RuntimePlatform::Android, "ANDROID", phoneAndroid,
         "jar:file://{root}/data/app/com.tallowgrove.app/base.apk!/assets/", "file:///{root}" + phoneAndroid},
        {RuntimePlatform::IPhonePlayer, "IOS", "/Data/Application/Documents/thistlecombe/",
         "{root}/Bundle/Application/Thistlecombe.app/Data/Raw/", "file:///{root}/Data/Application/Documents/thistlecombe/"},
        {RuntimePlatform::OSXEditor, "OSX", "/project/thistlecombe/", "{root}/project/Assets/StreamingAssets/",
         "file:///{root}/project/thistlecombe/"},
        {RuntimePlatform::OSXPlayer, "OSX", "/Applications/Thistlecombe.app/Contents/../thistlecombe/",
         "{root}/Applications/Thistlecombe.app/Contents/StreamingAssets/",
         "file:///{root}/Applications/Thistlecombe.app/Contents/../thistlecombe/"},
        {RuntimePlatform::WindowsPlayer, "WIN32", "/game/Thistlecombe_Data/../thistlecombe/",
         "{root}/game/Thistlecombe_Data/StreamingAssets/", "file:///{root}/game/Thistlecombe_Data/../thistlecombe/"},
        {RuntimePlatform::WindowsEditor, "WIN32", "/project/Assets/../thistlecombe/",
         "{root}/project/Assets/StreamingAssets/", "file:///{root}/project/Assets/../thistlecombe/"},
        {RuntimePlatform::LinuxPlayer, "UNKNOWN", "/game/Thistlecombe_Data/../thistlecombe/",
         "{root}/game/Thistlecombe_Data/StreamingAssets/", "file:///{root}/game/Thistlecombe_Data/../thistlecombe/"},
    };
    for (const auto& c : cases) {
        World world(c.platform);
        const std::string root = world.root().str();
        auto expand = [&](std::string s) {
            auto pos = s.find("{root}");
            if (pos != std::string::npos) s.replace(pos, 6, root);
            return s;
        };
        SCOPED_TRACE(engine::PlatformName(c.platform));
        EXPECT_EQ(Util::GetPlatform(), c.platformName);
        EXPECT_EQ(Util::DataPath(), root + c.dataPath);
        EXPECT_EQ(Util::AppContentPath(), expand(c.appContentPath));
        EXPECT_EQ(Util::GetRelativePath(), expand(c.relativePath));
    }
}

TEST(Util, AndroidBundlePrefixHasFourSlashes) {
    World world(RuntimePlatform::Android);
    EXPECT_EQ(Util::GetRelativePath().rfind("file:////", 0), 0u) << Util::GetRelativePath();
}

TEST(Util, NumericConversions) {
    EXPECT_EQ(Util::Int(2.5), 2);   // halves to even
    EXPECT_EQ(Util::Int(3.5), 4);
    EXPECT_EQ(Util::Int(-2.5), -2);
    EXPECT_EQ(Util::Int(2.6), 3);
    EXPECT_EQ(Util::Int(std::string(" 42 ")), 42);
    EXPECT_EQ(Util::Int(true), 1);
    EXPECT_THROW(Util::Int(3e10), std::overflow_error);
    EXPECT_THROW(Util::Int(std::nan("")), std::overflow_error);
    EXPECT_THROW(Util::Int(std::string("4.5")), std::invalid_argument);
    EXPECT_THROW(Util::Int(std::string("")), std::invalid_argument);
    EXPECT_THROW(Util::Int(std::string("99999999999")), std::overflow_error);
    EXPECT_EQ(Util::Long(3e10), 30000000000LL);
    EXPECT_EQ(Util::Long(std::string("-9000000000")), -9000000000LL);
    EXPECT_THROW(Util::Long(1e30), std::overflow_error);
    EXPECT_FLOAT_EQ(Util::Float(1.234), 1.23f);
    EXPECT_FLOAT_EQ(Util::Float(0.125), 0.12f);  // exactly representable: the half goes to even
    EXPECT_FLOAT_EQ(Util::Float(0.375), 0.38f);
    EXPECT_FLOAT_EQ(Util::Float(std::string("2.5")), 2.5f);
    EXPECT_THROW(Util::Float(std::string("abc")), std::invalid_argument);
}

TEST(Util, RandomRanges) {
    for (int i = 0; i < 200; ++i) {
        int v = Util::Random(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
        float f = Util::Random(0.5f, 0.75f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 0.75f);
    }
    EXPECT_EQ(Util::Random(5, 5), 5);
}

TEST(Util, RandomWithMinAboveMaxKeepsMinInclusiveAndMaxExclusive) {
    std::set<int> ints;
    std::set<float> floats;
    for (int i = 0; i < 400; ++i) {
        ints.insert(Util::Random(6, 3));
        const float f = Util::Random(0.75f, 0.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 0.75f);
    }
    EXPECT_EQ(ints, (std::set<int>{4, 5, 6}));
    EXPECT_EQ(Util::Random(-2147483647 - 1, -2147483647 - 1), -2147483647 - 1);
    EXPECT_EQ(Util::Random(2147483647, 2147483646), 2147483647);
}

TEST(Util, UidTakesTheTextAfterTheLastUnderscore) {
    EXPECT_EQ(Util::Uid("a_b_c"), "c");
    EXPECT_EQ(Util::Uid("abc"), "abc");
    EXPECT_EQ(Util::Uid("abc_"), "");
}

TEST(Util, GetTimeReadsTheWallClockInMilliseconds) {
    World world;
    engine::WallClock::SetSeconds(1700000000.1239);
    EXPECT_EQ(Util::GetTime(), 1700000000123LL);
}

TEST(Util, FileOperations) {
    World world;
    const fs::path dir = world.root().path() / "files";
    Util::CreateDirectory((dir / "sub" / "file.txt").string());
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
    world.root().Write("files/sub/a.txt", "alpha");
    world.root().Write("files/sub/target.txt", "target");
    EXPECT_TRUE(Util::HasFile((dir / "sub" / "a.txt").string()));
    EXPECT_FALSE(Util::HasFile((dir / "sub").string()));
    EXPECT_EQ(Util::GetFileText((dir / "sub" / "a.txt").string()), "alpha");
    EXPECT_THROW(Util::GetFileText((dir / "missing.txt").string()), std::runtime_error);
    // Read as text: a leading UTF-8 byte-order mark is dropped, one later in the text is kept.
    world.root().Write("files/sub/bom.txt", "\xEF\xBB\xBF\xE4\xBD\xA0\xEF\xBB\xBF");
    EXPECT_EQ(Util::GetFileText((dir / "sub" / "bom.txt").string()), "\xE4\xBD\xA0\xEF\xBB\xBF");
    fs::remove(dir / "sub" / "bom.txt");

    // A missing source leaves an existing target untouched.
    Util::RenameFile((dir / "sub" / "missing.txt").string(), (dir / "sub" / "target.txt").string());
    EXPECT_EQ(Util::GetFileText((dir / "sub" / "target.txt").string()), "target");
    Util::RenameFile((dir / "sub" / "a.txt").string(), (dir / "sub" / "target.txt").string());
    EXPECT_EQ(Util::GetFileText((dir / "sub" / "target.txt").string()), "alpha");
    EXPECT_FALSE(fs::exists(dir / "sub" / "a.txt"));

    Util::ClearDirectory((dir / "sub").string());
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
    EXPECT_TRUE(fs::is_empty(dir / "sub"));
    Util::DeleteDirectory(dir.string());
    EXPECT_FALSE(fs::exists(dir));
    Util::DeleteDirectory(dir.string());  // absent: nothing happens
}

TEST(Util, RemoveFileOnWindowsGoesThroughADelFile) {
    World world(RuntimePlatform::WindowsPlayer);
    auto file = world.root().Write("x/old.bin", "1");
    world.root().Write("x/old.bin.del", "stale");
    Util::RemoveFile(file.string());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file.string() + ".del"));
    Util::RemoveFile(file.string());  // absent: nothing happens
}

TEST(Util, ChildPeerAndClearChild) {
    World world;
    auto& e = world.engine();
    auto& root = e.CreateGameObject("Root");
    auto& a = e.CreateGameObject("A", &root.transform());
    auto& b = e.CreateGameObject("B", &root.transform());
    auto& c = e.CreateGameObject("C", &a.transform());
    EXPECT_EQ(Util::Child(&root, "A/C"), &c);
    EXPECT_EQ(Util::Child(&root.transform(), "A"), &a);
    EXPECT_EQ(Util::Child(&root, "Nope"), nullptr);
    EXPECT_EQ(Util::Peer(&a, "B"), &b);
    EXPECT_EQ(Util::Peer(&root, "A"), nullptr);  // no parent
    EXPECT_EQ(Util::Child(static_cast<engine::GameObject*>(nullptr), "A"), nullptr);
    Util::ClearChild(nullptr);
    Util::ClearChild(&root);
    EXPECT_TRUE(a.IsDestroyPending() && b.IsDestroyPending());
    world.RunFrame();
    EXPECT_EQ(root.transform().childCount(), 0);
}

TEST(Util, NetworkReachability) {
    World world;
    struct Case {
        engine::NetworkReachability r;
        bool available, wifi;
    } cases[] = {
        {engine::NetworkReachability::NotReachable, false, false},
        {engine::NetworkReachability::ReachableViaCarrierDataNetwork, true, false},
        {engine::NetworkReachability::ReachableViaLocalAreaNetwork, true, true},
    };
    for (auto& c : cases) {
        engine::Application::SetInternetReachability(c.r);
        EXPECT_EQ(Util::NetAvailable(), c.available);
        EXPECT_EQ(Util::IsWifi(), c.wifi);
    }
}
