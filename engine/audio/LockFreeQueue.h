#pragma once
// A fixed-size queue between one producer thread and one consumer thread that neither locks nor
// allocates: the slots are made with the queue, and each side moves only its own index. Push fails
// when the queue is full and Pop when it is empty; nothing waits.

#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

template <class T, std::size_t N>
class LockFreeQueue {
    static_assert(N >= 2 && (N & (N - 1)) == 0, "the capacity is a power of two");

public:
    // Producer side.
    bool Push(const T& item) {
        const std::size_t tail = _tail.load(std::memory_order_relaxed);
        if (tail - _head.load(std::memory_order_acquire) == N) return false;
        _items[tail & (N - 1)] = item;
        _tail.store(tail + 1, std::memory_order_release);
        return true;
    }
    // Consumer side.
    bool Pop(T& item) {
        const std::size_t head = _head.load(std::memory_order_relaxed);
        if (head == _tail.load(std::memory_order_acquire)) return false;
        item = _items[head & (N - 1)];
        _head.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, N> _items{};
    alignas(64) std::atomic<std::size_t> _head{0};
    alignas(64) std::atomic<std::size_t> _tail{0};
};

}  // namespace engine
