#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "app/AppConst.h"
#include "app/ScopedRunSettings.h"

using Thistlecombe::AppConst;
using Thistlecombe::RunSettings;
using Thistlecombe::ScopedRunSettings;

TEST(RunSettings, AScopePutsBackEveryFieldItChanged) {
    const RunSettings before = AppConst::Settings();
    {
        ScopedRunSettings scope;
        scope.Change([](RunSettings& s) {
            s.updateMode = !s.updateMode;
            s.assetBundleMode = !s.assetBundleMode;
            s.checkWebUrl = "http://127.0.0.1:1/StreamingAssets/";
            s.updateWebUrl = "http://127.0.0.1:2/StreamingAssets/";
            s.manifestPublicKey = std::string(64, 'a');
            s.scriptCallBudget = std::chrono::milliseconds(-5);
            s.looseScriptFolders = {"/tmp/x"};
        });
        EXPECT_EQ(AppConst::ScriptCallBudget(), std::chrono::milliseconds(0)) << "a negative budget is none";
        EXPECT_EQ(AppConst::LooseScriptFolders().size(), 1u);
        EXPECT_EQ(AppConst::UpdateWebUrl(), "http://127.0.0.1:2/StreamingAssets/");
    }
    const RunSettings& after = AppConst::Settings();
    EXPECT_EQ(after.updateMode, before.updateMode);
    EXPECT_EQ(after.assetBundleMode, before.assetBundleMode);
    EXPECT_EQ(after.checkWebUrl, before.checkWebUrl);
    EXPECT_EQ(after.updateWebUrl, before.updateWebUrl);
    EXPECT_EQ(after.manifestPublicKey, before.manifestPublicKey);
    EXPECT_EQ(after.scriptCallBudget, before.scriptCallBudget);
    EXPECT_EQ(after.looseScriptFolders, before.looseScriptFolders);
}

TEST(RunSettings, ARefusedKeyChangesNothing) {
    ScopedRunSettings scope;
    scope.Change([](RunSettings& s) { s.checkWebUrl = "http://127.0.0.1:3/StreamingAssets/"; });
    EXPECT_THROW(scope.Change([](RunSettings& s) {
        s.checkWebUrl = "http://127.0.0.1:4/StreamingAssets/";
        s.manifestPublicKey = "not a key";
    }),
                 std::invalid_argument);
    EXPECT_EQ(AppConst::CheckWebUrl(), "http://127.0.0.1:3/StreamingAssets/");
    EXPECT_TRUE(AppConst::ManifestPublicKey().empty());
}
