#pragma once
// A fresh temporary folder for one test, removed with everything in it when the object goes.

#include <filesystem>
#include <string>

namespace engine::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::string str() const { return _path.string(); }
    // Writes `content` to the file `relative` under the folder (creating folders) and returns its path.
    std::filesystem::path Write(const std::string& relative, const std::string& content) const;

private:
    std::filesystem::path _path;
};

}  // namespace engine::testing
