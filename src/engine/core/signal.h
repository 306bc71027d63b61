#pragma once

#include "engine/core/object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/// Names one connection to a signal so that it can be ended early. Ending it after the signal is gone
/// does nothing.
class Connection {
public:
    Connection() = default;
    void Disconnect();
    bool Connected() const;

private:
    template <typename... Args>
    friend class Signal;
    struct Slots {
        virtual ~Slots() = default;
        virtual void Remove(std::uint64_t id) = 0;
        virtual bool Has(std::uint64_t id) const = 0;
    };
    Connection(std::weak_ptr<Slots> s, std::uint64_t i) : slots(std::move(s)), id(i) {}
    std::weak_ptr<Slots> slots;
    std::uint64_t id = 0;
};

/// A multicast event. A handler connected with an owner ends with that owner; any handler may connect,
/// disconnect or destroy anything while the signal is being raised, the signal itself included.
template <typename... Args>
class Signal {
public:
    Signal() : state(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    /// Connects a handler that lasts until it is disconnected or the signal is destroyed.
    Connection Connect(std::function<void(Args...)> handler) { return Add(std::move(handler), {}, false); }
    /// Connects a handler that ends when its owner is destroyed.
    Connection Connect(const Object& owner, std::function<void(Args...)> handler) {
        return Add(std::move(handler), owner.life, true);
    }

    /// Calls each handler that was connected before the call began and is still connected when its turn comes.
    void Emit(Args... args) const {
        std::shared_ptr<State> keep = state;  // A handler may destroy the signal; the slots outlive this call.
        const std::uint64_t last = keep->nextId;
        std::vector<std::uint64_t> ids;
        ids.reserve(keep->slots.size());
        for (const Slot& slot : keep->slots) ids.push_back(slot.id);
        for (std::uint64_t id : ids) {
            if (id >= last) break;
            std::function<void(Args...)> handler;
            for (const Slot& slot : keep->slots) {
                if (slot.id != id) continue;
                if (!slot.owned || !slot.owner.expired()) handler = slot.handler;
                break;
            }
            if (handler) handler(args...);
        }
        keep->Prune();
    }

    void DisconnectAll() { state->slots.clear(); }
    bool Empty() const {
        state->Prune();
        return state->slots.empty();
    }

private:
    struct Slot {
        std::uint64_t id;
        std::function<void(Args...)> handler;
        std::weak_ptr<const Object*> owner;
        bool owned;
    };
    struct State : Connection::Slots {
        std::vector<Slot> slots;
        std::uint64_t nextId = 1;
        void Remove(std::uint64_t id) override {
            std::erase_if(slots, [id](const Slot& s) { return s.id == id; });
        }
        bool Has(std::uint64_t id) const override {
            for (const Slot& s : slots)
                if (s.id == id) return !s.owned || !s.owner.expired();
            return false;
        }
        void Prune() {
            std::erase_if(slots, [](const Slot& s) { return s.owned && s.owner.expired(); });
        }
    };

    Connection Add(std::function<void(Args...)> handler, std::weak_ptr<const Object*> owner, bool owned) {
        state->Prune();
        std::uint64_t id = state->nextId++;
        state->slots.push_back(Slot{id, std::move(handler), std::move(owner), owned});
        return Connection(state, id);
    }

    std::shared_ptr<State> state;
};
