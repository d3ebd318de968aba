#include "engine/testing/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace engine::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "thistle-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    _path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& content) const {
    auto file = _path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file;
}

}  // namespace engine::testing
