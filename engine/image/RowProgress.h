#pragma once
// How many rows of a picture, from the top, are finished: the renderer raises it band by band while
// another thread (a capture's encoder) waits for the rows it reads next. The rows below the count are
// never written again, so the reader may read them while the rest is drawn. The count only grows; the
// writer's pixels are visible to a reader that saw the count.

#include <atomic>
#include <climits>

namespace engine {

class RowProgress {
public:
    // Every row from the top to `rows` is finished (a smaller count than the last changes nothing).
    void Finish(int rows) {
        int seen = _rows.load(std::memory_order_relaxed);
        while (rows > seen && !_rows.compare_exchange_weak(seen, rows, std::memory_order_release, std::memory_order_relaxed)) {
        }
        if (rows > seen) _rows.notify_all();
    }
    // Lets every reader go on, whatever is drawn (when drawing stops early).
    void FinishAll() { Finish(INT_MAX); }
    // Blocks until `rows` rows are finished.
    void WaitFor(int rows) const {
        for (int seen = _rows.load(std::memory_order_acquire); seen < rows; seen = _rows.load(std::memory_order_acquire))
            _rows.wait(seen, std::memory_order_acquire);
    }
    int rows() const { return _rows.load(std::memory_order_acquire); }

private:
    std::atomic<int> _rows{0};
};

}  // namespace engine
