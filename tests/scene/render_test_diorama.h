#pragma once

#include <memory>

class RenderTestMood;
class RenderTestPicker;
class Texture;

/// The small island of the test scene: every primitive, the lit shader's looks, instanced trees, clear and
/// glowing materials, the sun, a spot light and lamps, lines, a trail, billboards, smoke, and a second
/// camera drawing into a texture. Each thing is an object named after it.
class RenderTestDiorama {
public:
    /// The layer only the preview camera sees.
    static constexpr int PreviewLayer = 8;
    static constexpr int PreviewWidth = 320;
    static constexpr int PreviewHeight = 200;

    struct Built {
        RenderTestMood* mood = nullptr;
        RenderTestPicker* picker = nullptr;
        std::shared_ptr<Texture> preview;
    };

    /// Builds it into the current scene.
    static Built Build();
};
