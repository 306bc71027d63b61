/*
 * Keeps one list of timers and one locked queue of work for the main thread. After and Every both
 * go through Add, which turns a delay into a due time on the chosen clock; Tick compares those
 * times with the clock, calls what is due and erases what is spent. The timer list has no lock of
 * its own, unlike the queue behind Post and Drain.
 */
#include "engine/core/timers.h"

#include "engine/core/handle.h"
#include "engine/core/time.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct Timer {
    Timers::Id id;
    float due;
    float period;  // 0 for a timer that fires once
    Timers::Clock clock;
    std::function<void()> callback;
    Handle<const Object> owner;
    // Tells a timer that never had an owner from one whose owner is gone, since the handle is null
    // for both.
    bool owned;
};

std::vector<Timer>& List() {
    static std::vector<Timer> list;
    return list;
}
Timers::Id nextId = 1;

float NowOn(Timers::Clock clock) {
    return clock == Timers::Clock::Scaled ? Time::Now() : Time::UnscaledNow();
}

Timers::Id Add(float delay, float period, std::function<void()> callback, Timers::Clock clock, const Object* owner) {
    Timers::Id id = nextId++;
    List().push_back(Timer{id, NowOn(clock) + std::max(0.0f, delay), period, clock, std::move(callback),
                           Handle<const Object>(owner), owner != nullptr});
    return id;
}

/// An owner marked for destruction sits out the rest of its last frame, as it does its updates.
bool OwnerGone(const Timer& t) {
    if (!t.owned) return false;
    const Object* owner = t.owner.Get();
    return owner == nullptr || owner->IsDestroying();
}

std::mutex queueMutex;
std::vector<std::function<void()>> queue;

}  // namespace

Timers::Id Timers::After(float seconds, std::function<void()> callback, Clock clock, const Object* owner) {
    return Add(seconds, 0, std::move(callback), clock, owner);
}

Timers::Id Timers::Every(float period, std::function<void()> callback, Clock clock, const Object* owner) {
    // A period of 0 would mark the timer as firing once, so it is raised to 0.0001. The first call
    // still uses the period as given, so Every(0) is due at the next Tick.
    return Add(period, std::max(period, 1e-4f), std::move(callback), clock, owner);
}

void Timers::Cancel(Id id) {
    // Only the callback is emptied; the entry stays until Tick erases it, so a callback may cancel
    // any timer, its own included, without moving the list.
    for (Timer& t : List())
        if (t.id == id) t.callback = nullptr;
}

bool Timers::Pending(Id id) {
    for (const Timer& t : List())
        if (t.id == id) return t.callback != nullptr && !OwnerGone(t);
    return false;
}

void Timers::Tick() {
    // Callbacks may add or cancel timers; go by id over what was due when the tick began.
    std::vector<Id> due;
    for (const Timer& t : List())
        if (t.callback && NowOn(t.clock) >= t.due) due.push_back(t.id);
    for (Id id : due) {
        auto it = std::find_if(List().begin(), List().end(), [id](const Timer& t) { return t.id == id; });
        if (it == List().end() || !it->callback) continue;
        if (OwnerGone(*it)) {
            it->callback = nullptr;
            continue;
        }
        // The call runs on a copy, because the callback may add a timer and so move the list's
        // storage, or cancel this very one.
        std::function<void()> callback = it->callback;
        if (it->period > 0)
            it->due += it->period;
        else
            it->callback = nullptr;
        callback();
    }
    std::erase_if(List(), [](const Timer& t) { return !t.callback || OwnerGone(t); });
}

void Timers::Clear() {
    List().clear();
}

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(queueMutex);
    queue.push_back(std::move(work));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(queueMutex);
        // Taking the whole queue and running it unlocked lets work call Post without deadlock;
        // what it posts waits for the next Drain.
        work.swap(queue);
    }
    for (auto& w : work) w();
}
