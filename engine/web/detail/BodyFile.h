#pragma once
// A streamed body's temporary file, written and hashed beside the transfer. The transfer thread
// copies each piece libcurl hands it into a block of 256 KiB (the one copy a buffered write makes
// anyway); every full block goes both to a writer thread, which writes the blocks in order, and to a
// hasher thread, which digests them in order, while the next ones arrive (on loopback the digest is
// the slowest step of a large body, slower than the network). A body of one block is written and
// hashed at once, with no hand-over. At most kMaxBlocks blocks of a file are on their way at a time:
// a slower disk or digest slows the transfer down instead of filling memory. Internal to the engine.
//
//   BodyWriter writer;                                  // one per transfer thread
//   auto file = BodyFile::Open(writer, path, digest, error);
//   file->Append(data, size, error);                     // as the body arrives
//   file->Finish(true, error);                           // waits for both threads, syncs and closes
//   std::string md5 = file->Digest();

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::detail {

struct BodyFileState;
struct BodyBlock;
struct BodyBlockPool;

// The two threads (a writer and a hasher) that take the blocks of every body file of one transfer
// thread, each in the order they were handed over.
class BodyWriter {
public:
    BodyWriter();
    // Finishes what is queued, then stops.
    ~BodyWriter();
    BodyWriter(const BodyWriter&) = delete;
    BodyWriter& operator=(const BodyWriter&) = delete;

    // Safe from any thread: the block goes to the writer and, when `hash`, to the hasher too.
    void Submit(const std::shared_ptr<BodyFileState>& file, const std::shared_ptr<BodyBlock>& block, bool hash);

private:
    friend class BodyFile;
    class Worker;
    std::unique_ptr<Worker> _writer;
    std::unique_ptr<Worker> _hasher;
    std::shared_ptr<BodyBlockPool> _pool;  // shared with the files, which may outlive the writer's threads
};

class BodyFile {
public:
    static constexpr std::size_t kBlockSize = 256 * 1024;
    static constexpr int kMaxBlocks = 8;

    // Creates (or empties) `path`; nullptr with `error` when it cannot. `digest`: compute the MD5.
    static std::unique_ptr<BodyFile> Open(BodyWriter& writer, const std::filesystem::path& path, bool digest,
                                          std::string& error);
    // Waits for nothing: the threads finish what they have of the file on their own, and the file is
    // closed after the last of it.
    ~BodyFile();
    BodyFile(const BodyFile&) = delete;
    BodyFile& operator=(const BodyFile&) = delete;

    // Takes `size` bytes; false with `error` once a write has failed.
    bool Append(const char* data, std::size_t size, std::string& error);
    // Waits until everything is written and hashed, syncs the file (when `sync`) and closes it; false
    // with `error` when anything failed. The digest is ready afterwards.
    bool Finish(bool sync, std::string& error);
    // The MD5 as 32 lower-case hexadecimal digits, after a Finish that succeeded with a digest asked for.
    const std::string& Digest() const { return _digest; }

private:
    BodyFile(BodyWriter& writer, std::shared_ptr<BodyFileState> state) : _writer(writer), _state(std::move(state)) {}
    bool TakeBlock(std::string& error);
    void Hand();

    BodyWriter& _writer;
    std::shared_ptr<BodyFileState> _state;
    std::shared_ptr<BodyBlock> _block;  // being filled
    bool _handed = false;               // a block went to the threads
    std::string _digest;
};

}  // namespace engine::detail
