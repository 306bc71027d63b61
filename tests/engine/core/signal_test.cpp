/*
 * Checks how a signal treats handlers that come, go or destroy things around an emit. A handler
 * ends with its owning component, a disconnect counts at once even within a running emit, and a
 * new handler waits for the next emit.
 */
#include "engine/core/signal.h"

#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Listener : Component {};

TEST(SignalTest, HandlerEndsWithItsOwner) {
    World::Clear();
    World::LoadSceneNow("Empty");
    Signal<int> changed;
    SceneObject& object = World::CreateObject("Listener");
    auto& listener = object.AddComponent<Listener>();
    int seen = 0;
    changed.Connect(listener, [&](int v) { seen += v; });
    changed.Emit(2);
    World::DestroyNow(object);
    changed.Emit(3);
    EXPECT_EQ(seen, 2);
    World::Clear();
}

TEST(SignalTest, HandlerMayDisconnectOthersAndDestroyTheSignal) {
    auto signal = std::make_unique<Signal<>>();
    int second = 0;
    Connection secondConnection;
    signal->Connect([&] {
        secondConnection.Disconnect();
        signal.reset();  // Destroying the signal mid-emit must not touch freed slots.
    });
    secondConnection = signal->Connect([&] { ++second; });
    signal->Emit();
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(secondConnection.Connected());
}

TEST(SignalTest, HandlerConnectedDuringEmitWaitsForTheNextOne) {
    Signal<> s;
    int late = 0;
    s.Connect([&] { s.Connect([&] { ++late; }); });
    s.Emit();
    EXPECT_EQ(late, 0);
    // This emit calls the handler added by the first one and adds another, which waits in turn;
    // hence 1 and not 2.
    s.Emit();
    EXPECT_EQ(late, 1);
}

}  // namespace
