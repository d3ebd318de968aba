#pragma once
// Progress lines of a long pack run: one line every `every` files and whenever a second has passed
// since the last line, so that a run over thousands of files shows it is moving.
//
//   PackProgress progress(total, 100, stdout);
//   for (...) progress.Step("lua/Logic/Game.lua");
//   progress.Finish();

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

namespace thistle::pack {

class PackProgress {
public:
    // `out` nullptr: silent. `every` 0: no counted lines, only timed ones.
    PackProgress(std::size_t total, std::size_t every, std::FILE* out);

    void SetTotal(std::size_t total) { _total = total; }
    // One more file read; prints a line when its turn has come.
    void Step(const std::string& file);
    std::size_t done() const { return _done; }
    std::size_t lines() const { return _lines; }

private:
    void Print(const std::string& file);

    std::size_t _total;
    std::size_t _every;
    std::FILE* _out;
    std::size_t _done = 0;
    std::size_t _lines = 0;
    std::chrono::steady_clock::time_point _last;
};

}  // namespace thistle::pack
