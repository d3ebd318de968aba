#include "tools/pack/PackProgress.h"

namespace thistle::pack {

PackProgress::PackProgress(std::size_t total, std::size_t every, std::FILE* out)
    : _total(total), _every(every), _out(out), _last(std::chrono::steady_clock::now()) {}

void PackProgress::Step(const std::string& file) {
    ++_done;
    if (!_out) return;
    const auto now = std::chrono::steady_clock::now();
    if ((_every > 0 && _done % _every == 0) || now - _last >= std::chrono::seconds(1)) {
        _last = now;
        Print(file);
    }
}

void PackProgress::Print(const std::string& file) {
    ++_lines;
    std::fprintf(_out, "  read %zu of %zu files (%s)\n", _done, _total, file.c_str());
    std::fflush(_out);
}

}  // namespace thistle::pack
