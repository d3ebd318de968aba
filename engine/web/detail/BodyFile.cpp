#include "engine/web/detail/BodyFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/io/Md5Stream.h"

namespace engine::detail {

struct BodyBlock {
    // Not zeroed: every byte that is read was copied in first.
    std::unique_ptr<unsigned char[]> bytes{new unsigned char[BodyFile::kBlockSize]};
    std::size_t used = 0;
    std::atomic<int> uses{0};  // the threads that still have to take it
};

// Blocks that no file holds, shared by the files of one writer: a body does not allocate (and the
// system does not map and fault in) 256 KiB for each file of an update of many small ones.
struct BodyBlockPool {
    std::mutex mutex;
    std::vector<std::shared_ptr<BodyBlock>> blocks;

    std::shared_ptr<BodyBlock> Take() {
        {
            std::lock_guard lock(mutex);
            if (!blocks.empty()) {
                auto block = std::move(blocks.back());
                blocks.pop_back();
                return block;
            }
        }
        return std::make_shared<BodyBlock>();
    }
    void Give(std::shared_ptr<BodyBlock> block) {
        std::lock_guard lock(mutex);
        // As many as one file can have on their way, and one being filled.
        if (blocks.size() <= static_cast<std::size_t>(BodyFile::kMaxBlocks)) blocks.push_back(std::move(block));
    }
};

// What the transfer thread and the two threads share of one file. While blocks are pending, only the
// writer touches the descriptor and only the hasher the digest; once none are, the transfer thread.
struct BodyFileState {
    int fd = -1;
    std::unique_ptr<Md5Stream> md5;
    std::mutex mutex;
    std::condition_variable changed;
    int pending = 0;  // blocks handed over that a thread still has to take
    std::atomic<int> error{0};  // errno of the first failed write (the writer sets it, others read it)
    std::string digestError;
    std::shared_ptr<BodyBlockPool> pool;  // where taken blocks go back

    ~BodyFileState() {
        if (fd >= 0) ::close(fd);
    }

    void Write(const unsigned char* data, std::size_t size) {
        if (error != 0) return;
        for (std::size_t done = 0; done < size;) {
            const ssize_t n = ::write(fd, data + done, size - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                error = errno;
                return;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    void Hash(const unsigned char* data, std::size_t size) {
        if (!digestError.empty()) return;
        try {
            md5->Update(data, size);
        } catch (const std::exception& e) {
            digestError = e.what();
        }
    }
    // A thread is done with `block`: the last one gives it back.
    void Done(std::shared_ptr<BodyBlock> block) {
        if (block->uses.fetch_sub(1) != 1) return;
        pool->Give(std::move(block));
        {
            std::lock_guard lock(mutex);
            --pending;
        }
        changed.notify_all();
    }
};

// One thread taking the blocks handed to it in order.
class BodyWriter::Worker {
public:
    using Step = void (BodyFileState::*)(const unsigned char*, std::size_t);
    explicit Worker(Step step) : _step(step) {}
    ~Worker() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        if (_thread.joinable()) _thread.join();
    }
    void Submit(std::shared_ptr<BodyFileState> file, std::shared_ptr<BodyBlock> block) {
        {
            std::lock_guard lock(_mutex);
            _jobs.emplace_back(std::move(file), std::move(block));
            if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        }
        _wake.notify_one();
    }

private:
    void Run() {
        for (;;) {
            std::pair<std::shared_ptr<BodyFileState>, std::shared_ptr<BodyBlock>> job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [&] { return _stopping || !_jobs.empty(); });
                if (_jobs.empty()) return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            ((*job.first).*_step)(job.second->bytes.get(), job.second->used);
            job.first->Done(std::move(job.second));
        }
    }

    Step _step;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::pair<std::shared_ptr<BodyFileState>, std::shared_ptr<BodyBlock>>> _jobs;
    bool _stopping = false;
    std::thread _thread;
};

BodyWriter::BodyWriter()
    : _writer(std::make_unique<Worker>(&BodyFileState::Write)),
      _hasher(std::make_unique<Worker>(&BodyFileState::Hash)),
      _pool(std::make_shared<BodyBlockPool>()) {}

BodyWriter::~BodyWriter() = default;

void BodyWriter::Submit(const std::shared_ptr<BodyFileState>& file, const std::shared_ptr<BodyBlock>& block, bool hash) {
    block->uses.store(hash ? 2 : 1);
    _writer->Submit(file, block);
    if (hash) _hasher->Submit(file, block);
}

std::unique_ptr<BodyFile> BodyFile::Open(BodyWriter& writer, const std::filesystem::path& path, bool digest,
                                         std::string& error) {
    auto state = std::make_shared<BodyFileState>();
    state->pool = writer._pool;
    if (digest) {
        try {
            state->md5 = std::make_unique<Md5Stream>();
        } catch (const std::exception& e) {
            error = e.what();
            return nullptr;
        }
    }
    state->fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (state->fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<BodyFile>(new BodyFile(writer, std::move(state)));
}

BodyFile::~BodyFile() = default;

bool BodyFile::TakeBlock(std::string& error) {
    std::unique_lock lock(_state->mutex);
    _state->changed.wait(lock, [&] { return _state->pending < kMaxBlocks; });
    if (_state->error != 0) {
        error = std::strerror(_state->error);
        return false;
    }
    lock.unlock();
    _block = _state->pool->Take();
    _block->used = 0;
    return true;
}

void BodyFile::Hand() {
    {
        std::lock_guard lock(_state->mutex);
        ++_state->pending;
    }
    _handed = true;
    _writer.Submit(_state, std::exchange(_block, nullptr), _state->md5 != nullptr);
}

bool BodyFile::Append(const char* data, std::size_t size, std::string& error) {
    while (size > 0) {
        if (!_block && !TakeBlock(error)) return false;
        const std::size_t n = std::min(size, kBlockSize - _block->used);
        std::memcpy(_block->bytes.get() + _block->used, data, n);
        _block->used += n;
        data += n;
        size -= n;
        if (_block->used == kBlockSize) Hand();
    }
    return true;
}

bool BodyFile::Finish(bool sync, std::string& error) {
    if (_block && _block->used > 0) {
        // A body that fitted one block is written and hashed here: handing it over would only add waits.
        if (!_handed) {
            _state->Write(_block->bytes.get(), _block->used);
            if (_state->md5) _state->Hash(_block->bytes.get(), _block->used);
        } else {
            Hand();
        }
    }
    if (_block) _state->pool->Give(std::move(_block));
    {
        std::unique_lock lock(_state->mutex);
        _state->changed.wait(lock, [&] { return _state->pending == 0; });
    }
    if (_state->error != 0) {
        error = std::strerror(_state->error);
        return false;
    }
    if (!_state->digestError.empty()) {
        error = _state->digestError;
        return false;
    }
    if (sync) {
        while (::fsync(_state->fd) != 0) {
            if (errno == EINTR) continue;
            if (errno == EINVAL || errno == ENOTSUP) break;  // a file system that cannot sync it
            error = std::strerror(errno);
            return false;
        }
    }
    const int fd = std::exchange(_state->fd, -1);
    if (::close(fd) != 0 && errno != EINTR) {
        error = std::strerror(errno);
        return false;
    }
    if (_state->md5) {
        try {
            _digest = _state->md5->Finish();
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }
    return true;
}

}  // namespace engine::detail
