#pragma once

#include <array>
#include <atomic>
#include <cstddef>

/// A fixed ring between one producer thread and one consumer thread. Neither side allocates, locks or
/// waits: a push to a full queue and a pop from an empty one just return false.
template <typename T, std::size_t Capacity>
class SpscQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "the capacity must be a power of two");

public:
    bool Push(const T& item) {
        const std::size_t tail = writeAt.load(std::memory_order_relaxed);
        if (tail - readAt.load(std::memory_order_acquire) == Capacity) return false;
        items[tail & (Capacity - 1)] = item;
        // The release makes the item visible before the consumer can see the new tail.
        writeAt.store(tail + 1, std::memory_order_release);
        return true;
    }

    bool Pop(T& item) {
        const std::size_t head = readAt.load(std::memory_order_relaxed);
        if (head == writeAt.load(std::memory_order_acquire)) return false;
        item = items[head & (Capacity - 1)];
        readAt.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, Capacity> items{};
    // Apart, so the two threads do not fight over one cache line.
    alignas(64) std::atomic<std::size_t> writeAt{0};
    alignas(64) std::atomic<std::size_t> readAt{0};
};
