/*
 * Ends or queries one connection through a weak reference, so neither call keeps the signal's
 * slots alive.
 */
#include "engine/core/signal.h"

void Connection::Disconnect() {
    if (auto s = slots.lock()) s->Remove(id);
    slots.reset();
}

bool Connection::Connected() const {
    auto s = slots.lock();
    return s && s->Has(id);
}
