#pragma once
#include <array>
#include <atomic>
#include <cstddef>

namespace eng {

// A fixed-size queue for one producer thread and one consumer thread that never locks or
// allocates, so the audio callback can read what the main thread wrote without waiting on it.
// Capacity must be a power of two; one slot stays empty to tell full from empty.
template <class T, size_t Capacity>
class SpscQueue {
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "capacity is a power of two");

public:
    // Producer side. False when full; the item is not taken.
    bool push(const T& item) {
        const size_t head = head_.load(std::memory_order_relaxed);
        const size_t next = (head + 1) & (Capacity - 1);
        if (next == tail_.load(std::memory_order_acquire)) return false;
        items_[head] = item;
        head_.store(next, std::memory_order_release);
        return true;
    }

    // Consumer side. False when empty.
    bool pop(T& out) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return false;
        out = items_[tail];
        tail_.store((tail + 1) & (Capacity - 1), std::memory_order_release);
        return true;
    }

private:
    std::array<T, Capacity> items_{};
    alignas(64) std::atomic<size_t> head_{0};  // next slot the producer writes
    alignas(64) std::atomic<size_t> tail_{0};  // next slot the consumer reads
};

}  // namespace eng
