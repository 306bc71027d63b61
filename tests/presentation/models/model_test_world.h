#pragma once

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "presentation/models/building_status.h"

#include <gtest/gtest.h>

/// A building whose state a test sets by hand.
class FakeBuilding : public BuildingStatus {
public:
    bool working = true;
    bool dead = false;
    float night = 0;
    std::optional<bool> lit;
    float progress = 0;
    ResourceType output = ResourceType::Wood;

    bool IsWorking() const override { return working; }
    bool IsDead() const override { return dead; }
    float NightBlend() const override { return night; }
    std::optional<bool> TileLit() const override { return lit; }
    float Progress01() const override { return progress; }
    ResourceType Output() const override { return output; }
};

/// An empty world with the clock at zero, cleared again afterwards.
class ModelTestWorld : public ::testing::Test {
protected:
    static constexpr float Step = 0.01f;

    void SetUp() override {
        World::Clear();
        Time::Reset();
    }
    void TearDown() override {
        World::Clear();
        Time::Reset();
        Time::SetScale(1);
    }
    /// Frames of the given scaled length until the time has passed.
    static void Run(float seconds, float step = Step) {
        const int frames = static_cast<int>(seconds / step + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Time::Advance(step);
            World::RunStarts();
            World::RunUpdates();
            World::RunLateUpdates();
        }
    }
};
