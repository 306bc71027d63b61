#pragma once

/// The scene in which every drawing and GUI feature of the engine shows at once, for screenshots that are
/// looked at and checked pixel by pixel. It is linked into the play-test driver only and loaded with
/// `--scene RenderTest`.
class RenderTestScene {
public:
    static constexpr const char* Name = "RenderTest";
    static void Register();
    /// Builds the scene into the current world, as loading it does; for the pixel tests.
    static void Build();
};
