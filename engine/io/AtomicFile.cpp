#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// fsync, taking a file system that cannot sync this kind of file as done.
bool Synced(int fd) {
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        return errno == EINVAL || errno == ENOTSUP;
    }
    return true;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return _fd; }
    // Closes now; false when the close reports a failure of an earlier write.
    bool Close() {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0 || errno == EINTR;
    }

private:
    int _fd;
};

// Writes all of `bytes` to `fd` and syncs it; the errno of the failure, or 0.
int WriteAll(Descriptor& fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (!Synced(fd.get())) return errno;
    if (!fd.Close()) return errno;
    return 0;
}

}  // namespace

void SyncFile(const std::filesystem::path& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) throw std::runtime_error("cannot sync " + path.string() + ": " + Reason(errno));
    if (!Synced(fd.get())) throw std::runtime_error("cannot sync " + path.string() + ": " + Reason(errno));
}

void SyncParentFolder(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) throw std::runtime_error("cannot sync the folder " + folder.string() + ": " + Reason(errno));
    if (!Synced(fd.get())) throw std::runtime_error("cannot sync the folder " + folder.string() + ": " + Reason(errno));
}

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temp = path;
    temp += ".partial";
    int error = 0;
    {
        Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
        error = fd.get() < 0 ? errno : WriteAll(fd, bytes);
    }
    std::error_code ignored;
    if (error != 0) {
        std::filesystem::remove(temp, ignored);
        throw std::runtime_error("cannot write " + path.string() + ": " + Reason(error));
    }
    std::error_code renamed;
    std::filesystem::rename(temp, path, renamed);
    if (renamed) {
        std::filesystem::remove(temp, ignored);
        throw std::runtime_error("cannot write " + path.string() + ": " + renamed.message());
    }
    SyncParentFolder(path);
}

}  // namespace engine
