#pragma once

#include <vector>

/// The times at which a tower's queued echo rings or gusts are due, in game time.
class EchoQueue {
public:
    void Queue(float at) { times.push_back(at); }
    /// Removes every entry whose time has come, walking from the last to the first, and returns how many.
    int TakeDue(float now) {
        int due = 0;
        for (auto i = times.size(); i-- > 0;) {
            if (times[i] > now) continue;
            times.erase(times.begin() + static_cast<std::ptrdiff_t>(i));
            ++due;
        }
        return due;
    }
    int Pending() const { return static_cast<int>(times.size()); }
    const std::vector<float>& Times() const { return times; }

private:
    std::vector<float> times;
};
