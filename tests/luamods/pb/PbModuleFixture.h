#pragma once
// What the pb module's tests share: protoc run on the test schemas for known answers, bytes as hex, and
// a fixture with a host state that has the module and the compiled test schemas loaded.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/State.h"
#include "runtime/Value.h"

namespace pbtest {

inline const std::string kSchemas = THISTLE_PB_SCHEMAS;
inline const std::string kData = THISTLE_TEST_DATA;

// Runs protoc with `arguments`, `input` on its standard input; its standard output.
inline std::string Protoc(const std::string& arguments, const std::string& input) {
    const auto inputPath = std::filesystem::temp_directory_path() / ("pb_test_" + std::to_string(::getpid()) + ".in");
    {
        std::ofstream out(inputPath, std::ios::binary);
        out << input;
    }
    const std::string command = std::string(THISTLE_PROTOC) + " -I " + kData + " " + arguments + " < " + inputPath.string();
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char chunk[4096];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
    const int status = ::pclose(pipe);
    std::filesystem::remove(inputPath);
    EXPECT_EQ(status, 0) << command;
    return output;
}

inline std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : bytes) {
        if (!hex.empty()) hex += ' ';
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

class PbModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.OpenLibs();
        Run("pb = require('pb')\n"
            "assert(pb.loadfile('" + kSchemas + "/sample.pb'))\n"
            "assert(pb.loadfile('" + kSchemas + "/legacy.pb'))\n"
            "function dump(v, seen)\n"
            "  if type(v) ~= 'table' then return type(v) == 'string' and string.format('%q', v) or tostring(v) end\n"
            "  local keys = {}\n"
            "  for k in pairs(v) do keys[#keys + 1] = k end\n"
            "  table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)\n"
            "  local parts = {}\n"
            "  for _, k in ipairs(keys) do parts[#parts + 1] = tostring(k) .. '=' .. dump(v[k]) end\n"
            "  return '{' .. table.concat(parts, ',') .. '}'\n"
            "end\n");
    }

    std::vector<lua::Value> Run(const std::string& code) { return state.DoString(code); }
    std::string String(const std::string& code) { return Run(code).at(0).AsString(); }
    // The error message of `code` under pcall; "" when it succeeds.
    std::string ErrorOf(const std::string& code) {
        return String("local ok, message = pcall(function() " + code + " end)\nif ok then return '' end\nreturn tostring(message)");
    }

    lua::State state;
};

}  // namespace pbtest
