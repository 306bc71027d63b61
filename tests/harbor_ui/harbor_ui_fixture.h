#pragma once

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "harbor_ui/actors/harbor_player.h"
#include "harbor_ui/models/harbor_model_catalog.h"
#include "harbor_ui/models/harbor_model_services.h"

#include <gtest/gtest.h>

/// A clean world and clock for the harbor's models and actors, with no model catalogue, no effects and the
/// HUD's avatar input at rest; each frame is a sixtieth of a second.
class HarborUiTest : public ::testing::Test {
protected:
    static constexpr float FrameSeconds = 1.0f / 60;

    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    static void Clean() {
        World::Clear();
        Time::Reset();
        Input::Reset();
        Resources::Remove(HarborModelCatalog::ResourcePath);
        HarborModelServices::glow = {};
        HarborModelServices::star = {};
        HarborModelServices::sparks = {};
        HarborModelServices::smoke = {};
        HarborPlayer::Joystick = Vec2(0);
        HarborPlayer::TextFocus = false;
        HarborPlayer::InputBlocked = false;
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Time::Advance(FrameSeconds);
            World::RunStarts();
            World::RunUpdates();
            World::EndFrame();
        }
    }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / FrameSeconds + 0.5f)); }
};
