#pragma once

#include "engine/core/math.h"
#include "engine/input/input_event.h"

#include <gtest/gtest.h>

#include <vector>

class Camera;
class IsoCameraController;

/// A run rig at the origin whose camera draws a 1920 x 1080 screen of 160 dpi, driven frame by frame.
class CameraFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    /// Sets the screen's size for the cameras, the pointer and the HUD.
    static void SetScreen(int width, int height);
    /// One frame with these events: starts, then the late updates, where the camera moves.
    void Step(std::vector<InputEvent> events = {}, float seconds = Frame);
    void Steps(int count, float seconds = Frame);

public:
    static InputEvent Key(InputEvent::Type type, const char* name);
    static InputEvent Finger(InputEvent::Type type, long long id, Vec2 position);
    static InputEvent Mouse(InputEvent::Type type, Vec2 position, MouseButton button = MouseButton::Left);
    static InputEvent Wheel(float notches);

protected:
    Camera* camera = nullptr;
    IsoCameraController* rig = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b, float tolerance);
