#pragma once

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/fx_materials.h"
#include "presentation/effects/fx_quality.h"
#include "presentation/effects/impact_fx.h"
#include "world_frame.h"

#include <gtest/gtest.h>

#include <string_view>

/// A clean world with the game's effect materials registered, as at start-up, and a way to run frames.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        World::Clear();
        Time::Reset();
        Resources::Clear();
        FxMaterials::Register();
        FxKit::Reload();
        FxQuality::SetLow(false);
        ImpactFx::material = nullptr;
        Random::InitState(11);
    }

    /// One whole frame of `seconds`, as the host runs it.
    static void Frame(float seconds) { WorldFrame(seconds); }

    static int CountNamed(std::string_view name) {
        int count = 0;
        for (const auto& root : World::Roots())
            if (root->Name() == name && !root->IsDestroying()) ++count;
        return count;
    }
};
