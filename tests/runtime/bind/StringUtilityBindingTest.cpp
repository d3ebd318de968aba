// StringUtility.GetFileMd5 as scripts call it: only regular files have a digest, and a long read
// stops when the script's call would (its budget, an interrupt from another thread).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/testing/TempDir.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"

namespace {

class StringUtilityBindingTest : public ::testing::Test {
protected:
    StringUtilityBindingTest() {
        state.OpenLibs();
        lua::BindingRegistry::BindAll(state);
    }
    std::string ErrorOfDigest(const std::string& path) {
        return lua::testing::ErrorOf(state, "StringUtility.GetFileMd5('" + path + "')");
    }
    // A file of a tebibyte that takes no room: reading it whole would take many minutes.
    std::string HugeSparseFile() {
        const std::string path = (dir.path() / "huge.bin").string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::ftruncate(fd, off_t{1} << 40), 0);
        ::close(fd);
        return path;
    }

    engine::testing::TempDir dir;
    lua::State state;
};

TEST_F(StringUtilityBindingTest, WhatIsNotARegularFileHasNoDigest) {
    const std::string fifo = (dir.path() / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {std::string("/dev/zero"), fifo}) {
        SCOPED_TRACE(path);
        const std::string error = ErrorOfDigest(path);
        EXPECT_NE(error.find("md5file() fail, error:not a regular file: " + path), std::string::npos) << error;
    }
    EXPECT_NE(ErrorOfDigest(dir.str()).find("Is a directory"), std::string::npos);
}

TEST_F(StringUtilityBindingTest, ALongReadStopsAtTheCallsBudget) {
    const std::string huge = HugeSparseFile();
    state.SetCallBudget(std::chrono::milliseconds(200));
    const std::string error = ErrorOfDigest(huge);
    EXPECT_NE(error.find("stopped after"), std::string::npos) << error;
    EXPECT_NE(error.find("budget of 200 ms"), std::string::npos) << error;
}

TEST_F(StringUtilityBindingTest, ALongReadStopsAtAnInterruptFromAnotherThread) {
    const std::string huge = HugeSparseFile();
    state.SetCallBudget(std::chrono::milliseconds(0));
    std::thread interrupter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        state.RequestInterrupt();
    });
    std::string error;
    try {
        state.DoString("return StringUtility.GetFileMd5('" + huge + "')");
    } catch (const std::exception& e) {
        error = e.what();
    }
    interrupter.join();
    state.ClearInterrupt();
    EXPECT_NE(error.find("stopped after"), std::string::npos) << error;
    // The state goes on once the request is cleared.
    EXPECT_EQ(lua::testing::Eval(state, "return 1 + 1").AsInteger(), 2);
}

}  // namespace
