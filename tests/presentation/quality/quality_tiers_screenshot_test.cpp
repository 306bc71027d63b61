/*
 * Draws one small island at each quality tier with the real renderer and compares the pixels, so
 * it shows that the settings change the picture and not just their own values. The host is opened
 * once for the whole suite, and if that fails each test is skipped with the reason. SetUp builds
 * the scene anew, and Take sets a tier, draws, reads the pixels back and leaves a picture in the
 * build folder. The test then measures colours and edge sharpness at places found by projecting
 * world points through the camera.
 */
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/host/engine_stages.h"
#include "engine/host/host.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_layers.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/storage/preferences.h"
#include "presentation/camera/iso_camera_controller.h"
#include "presentation/camera/sea_reflection.h"
#include "presentation/quality/depth_of_field_volume.h"
#include "presentation/quality/graphics_quality.h"
#include "source_tree.h"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Shape = Primitives::Shape;

// The boxes measured in the test are given in pixels and fit this picture size, so a change here
// means checking them again.
constexpr int Width = 640;
constexpr int Height = 360;

// One picture with four bytes to a pixel, row after row from the top. At and Detail do not check
// their range, so callers must stay inside the picture.
struct Shot {
    std::vector<std::uint8_t> pixels;

    Color At(int x, int y) const {
        // Pixel (2, 1) starts at byte (1 * 640 + 2) * 4 = 2568.
        const std::size_t i = (static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 4;
        // The alpha byte is left out and taken as full, so it cannot affect a comparison.
        return Color(pixels[i], pixels[i + 1], pixels[i + 2], 255) / 255.0f;
    }
    /// Mean colour of a square around a pixel from the top left.
    Color Area(Vec2 centre, int radius) const {
        Color sum(0);
        int n = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                // Near the border the edge pixels are counted again, so the sum still matches n
                // and the mean holds. A radius of 2 gives 25 samples.
                sum += At(std::clamp(static_cast<int>(centre.x) + dx, 0, Width - 1),
                          std::clamp(static_cast<int>(centre.y) + dy, 0, Height - 1));
                ++n;
            }
        return sum / static_cast<float>(n);
    }
    /// How much neighbouring pixels differ inside a box: high for crisp edges, low for blurred ones.
    float Detail(int x0, int y0, int x1, int y1) const {
        float sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Reads one pixel to the right and one below, so a box may reach at most to Width
                // - 1 and Height - 1.
                const Color a = At(x, y), b = At(x + 1, y), c = At(x, y + 1);
                sum += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
                sum += std::fabs(a.r - c.r) + std::fabs(a.g - c.g) + std::fabs(a.b - c.b);
            }
        // Divided by the area, so that boxes of different sizes can be compared. An empty box
        // would divide by zero.
        return sum / static_cast<float>((x1 - x0) * (y1 - y0));
    }
};

std::filesystem::path ShotsFolder() {
    // This file sits in tests/presentation/quality/ of the source tree; shots go to the build folder.
    return SourceTree() / "build" / "shots";
}

// Makes a new material at each call, so the sea can change its outline without touching the other
// objects.
std::shared_ptr<Material> Lit(Color base) {
    auto m = std::make_shared<Material>("Corvane/StylizedLit");
    m->SetColor("_BaseColor", base);
    m->SetFloat("_OutlineWidth", 0.02f);
    return m;
}

// The position is in the world but the scale is relative to the parent, so a child's final size
// also depends on its parent's scale.
SceneObject& Add(Shape shape, const char* name, Vec3 position, Vec3 scale, Color color, SceneObject* parent = nullptr) {
    SceneObject& o = Primitives::CreateObject(shape, name, parent);
    o.SetPosition(position);
    o.SetLocalScale(scale);
    if (auto* renderer = o.GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(Lit(color));
    return o;
}

// A small island on a calm sea: a sandy slab, a red tower and a yellow ball near the middle, a prop, grass
// tufts, and a row of posts far behind, under a sun, seen by the game's own camera rig.
class QualityTierShots : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The last argument of 0 keeps a driver already chosen in the environment. Otherwise the
        // offscreen one is used, which needs no display.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        dataFolder = std::filesystem::temp_directory_path() / "oranthe_quality_shots";
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        // Replaced even if already set, and before the host opens, so that the run keeps its data
        // in the temporary folder and away from the user's own.
        setenv("XDG_DATA_HOME", dataFolder.c_str(), 1);
        HostOptions options;
        options.width = Width;
        options.height = Height;
        options.paced = false;
        // Open returns the reason it failed, and an empty text means the host is running.
        failure = Host::Open(options, stages);
    }
    static void TearDownTestSuite() {
        // A host that never opened must not be closed.
        if (failure.empty()) Host::Close();
        std::filesystem::remove_all(dataFolder);
    }

    void SetUp() override {
        // A machine that cannot open the host skips the test instead of failing it.
        if (!failure.empty()) GTEST_SKIP() << failure;
        World::Clear();
        RenderSettings::Reset();
        Shader::ClearGlobals();
        GraphicsQuality::Reset();
        Renderer::SetEnabled(true);
        DeviceInfo device;
        // Enough memory for a desktop, and no phone flag, so the phone limits on pixels and on the
        // mirror do not apply.
        device.graphicsMemoryMb = 8192;
        device.screenWidth = Width;
        device.screenHeight = Height;
        DeviceInfo::Set(device);
        Camera::SetScreenSize(Width, Height);
        BuildScene();
    }
    void TearDown() override {
        World::Clear();
        RenderSettings::Reset();
        Shader::ClearGlobals();
        GraphicsQuality::Reset();
    }

    void BuildScene() {
        Shader::SetGlobalFloat("_SeaLevel", 0);
        Shader::SetGlobalColor("_SeaFadeColor", Math::Rgb(120, 180, 205));
        // Set after the reset in SetUp and before the first tier, so each tier works from the same
        // light.
        RenderSettings::Current().ambient = Color(0.55f, 0.58f, 0.62f, 1);

        SceneObject& sun = World::CreateObject("Sun");
        sun.SetEuler(Vec3(50, 150, 0));
        sun.AddComponent<Light>(Light::Type::Directional).intensity = 1.1f;

        auto seaMaterial = Lit(Math::Rgb(70, 140, 180));
        // Only the sea gets this value, and its outline is taken away again because Lit gives one
        // to each material.
        seaMaterial->SetFloat("_Reflect", 1);
        seaMaterial->SetFloat("_OutlineWidth", 0);
        SceneObject& sea = Primitives::CreateObject(Shape::Quad, "Sea");
        // The quad stands upright when made, and a quarter turn about x lays it flat as the water.
        sea.SetEuler(Vec3(90, 0, 0));
        sea.SetLocalScale(Vec3(400));
        sea.SetLayer(RenderLayers::Water);
        sea.GetComponent<MeshRenderer>()->SetSharedMaterial(seaMaterial);

        Add(Shape::Cylinder, "Island", Vec3(0, 0.1f, 0), Vec3(9, 0.15f, 9), Math::Rgb(235, 215, 160));
        Add(Shape::Cube, "Tower", Vec3(-2.5f, 2.2f, 0.5f), Vec3(1.2f, 4.2f, 1.2f), Math::Rgb(220, 70, 60));
        // The centre is 2 above the foot and the height is 4, so the pillar stands exactly on the
        // sea at height 0.
        Add(Shape::Cube, "Pillar", PillarFoot + Vec3(0, 2, 0), Vec3(1, 4, 1), Math::Rgb(230, 60, 50));
        Add(Shape::Sphere, "Ball", Vec3(1.5f, 1.3f, -1.5f), Vec3(2), Math::Rgb(245, 200, 60));
        SceneObject& prop =
            Add(Shape::Cylinder, "prp_barrel", Vec3(2.8f, 0.7f, 2), Vec3(0.8f, 0.45f, 0.8f), Math::Rgb(140, 90, 50));
        // As a child of the barrel the lid belongs to the prop, and takes the prop's level of
        // detail.
        Add(Shape::Sphere, "Lid", Vec3(2.8f, 1.2f, 2), Vec3(0.7f), Math::Rgb(160, 110, 60), &prop);
        for (int i = 0; i < 6; ++i) {
            // Six steps of 1.05 radians make 6.3, about one full turn, so the tufts stand evenly
            // round a circle of radius 3.2.
            const float a = static_cast<float>(i) * 1.05f;
            Add(Shape::Sphere, "Tufts", Vec3(3.2f * std::cos(a) - 0.5f, 0.35f, 3.2f * std::sin(a) - 1),
                Vec3(0.7f, 0.5f, 0.7f), Math::Rgb(90, 170, 80));
        }
        // The posts stand at x of -4, -1, 2, 5 and 8, and the test aims at the middle one.
        for (int i = 0; i < 5; ++i)
            Add(Shape::Capsule, "Post", Vec3(-4 + 3 * static_cast<float>(i), 1.5f, PostsAt), Vec3(0.8f, 1.5f, 0.8f),
                Math::Rgb(60, 90, 160));

        SceneObject& eye = World::CreateObject("Main Camera");
        camera = &eye.AddComponent<Camera>();
        camera->fieldOfView = 40;
        camera->farClip = 300;
        camera->backgroundColor = Math::Rgb(200, 226, 240);
        eye.AddComponent<SeaReflection>().strength = 0.6f;
        DepthOfFieldVolume& blur = eye.AddComponent<DepthOfFieldVolume>();
        blur.profile.focusRange = 3;
        blur.profile.maxBlur = 24;
        SceneObject& rigObject = World::CreateObject("Camera Rig");
        IsoCameraController& rig = rigObject.AddComponent<IsoCameraController>();
        // The rig is given its camera and blur by hand, before RunStarts starts the components.
        rig.cam = camera;
        rig.volume = &blur;
        rig.distance = 26;
        rig.yaw = 20;
        World::RunStarts();
    }

    Shot Take(QualityTier tier) {
        GraphicsQuality::Set(tier);
        // Two frames: a mirror switched on this frame draws from the next.
        for (int frame = 0; frame < 2; ++frame) {
            Time::Advance(1.0f / 60.0f);
            Input::BeginFrame();
            World::RunStarts();
            World::RunLateUpdates();
            Renderer::RenderWorld(Width, Height);
        }
        // Finish comes before the read, so that the pixels belong to the completed second frame.
        Renderer::Finish();
        Shot shot{Renderer::ReadPixels(Width, Height)};
        // The comparison relies on the tiers being declared from lowest to highest.
        EXPECT_EQ(camera->depthOfField.enabled, tier >= QualityTier::High);
        // The other helpers index the pixels without a check, and this failure is what makes the
        // test stop before it uses them.
        EXPECT_EQ(shot.pixels.size(), static_cast<std::size_t>(Width) * Height * 4);
        std::filesystem::create_directories(ShotsFolder());
        const std::string path =
            (ShotsFolder() / ("quality_" + std::to_string(static_cast<int>(tier)) + ".png")).string();
        // The last argument is the length of a row in bytes, four for each pixel.
        stbi_write_png(path.c_str(), Width, Height, 4, shot.pixels.data(), Width * 4);
        World::EndFrame();
        return shot;
    }

    /// Where a world point lands, in pixels from the top left.
    Vec2 Screen(Vec3 world) const {
        const Vec3 p = camera->WorldToScreenPoint(world);
        // WorldToScreenPoint counts y from the bottom and the picture from the top, so a y of 0
        // lands on row 359. The camera must already be in place, so Take has to run first.
        return Vec2(p.x, static_cast<float>(Height) - 1 - p.y);
    }

    static inline EngineStages stages;
    // Kept for the whole suite, and empty as long as the host is open.
    static inline std::string failure;
    static inline std::filesystem::path dataFolder;
    // A red pillar stands in the sea in front of the island, where its image is not hidden behind it; a row
    // of posts stands far behind, out of focus.
    static constexpr Vec3 PillarFoot{0.5f, 0, -7};
    static constexpr float PostsAt = 13;
    Camera* camera = nullptr;
};

TEST_F(QualityTierShots, EachTierLooksAsItsNoteSays) {
    std::map<QualityTier, Shot> shots;
    for (QualityTier tier : {QualityTier::Low, QualityTier::Medium, QualityTier::High, QualityTier::Ultra})
        shots[tier] = Take(tier);
    // A failure noted inside Take does not end the test by itself, and the pixels may be missing,
    // so nothing is measured after one.
    if (::testing::Test::HasFailure()) return;

    // The red tower's image in the sea, below its foot.
    const Vec2 image = Screen(PillarFoot + Vec3(0, -2, 0));
    // The image is looked for 2 below the sea, where a flat mirror at height 0 shows the middle of
    // the pillar. This point lies 6 units to the side, in plain water, for comparison.
    const Vec2 openSea = Screen(PillarFoot + Vec3(6, 0, 0));
    for (auto& [tier, shot] : shots) {
        const Color mirrored = shot.Area(image, 2);
        const Color plain = shot.Area(openSea, 2);
        // Red minus blue is compared with the same difference in open water, so a picture that is
        // brighter as a whole does not pass for a reflection.
        const bool reflected = mirrored.r - mirrored.b > plain.r - plain.b + 0.08f;
        EXPECT_EQ(reflected, tier != QualityTier::Low)
            << "tier " << static_cast<int>(tier) << " at " << image.x << ", " << image.y;
    }

    // The far posts blur at the tiers with depth of field, while the island in focus keeps its edges.
    const Vec2 posts = Screen(Vec3(2, 1.5f, PostsAt));
    const Vec2 island = Screen(Vec3(0, 1, 0));
    // Dividing by the island's detail takes out how sharp a tier is as a whole. Medium draws at a
    // scale of 0.75 and High at 1, so the bare values for the posts could not be compared.
    auto ratio = [&](const Shot& s) {
        const int px = static_cast<int>(posts.x), py = static_cast<int>(posts.y);
        const int ix = static_cast<int>(island.x), iy = static_cast<int>(island.y);
        return s.Detail(px - 120, py - 12, px + 120, py + 12) / s.Detail(ix - 60, iy - 40, ix + 60, iy + 40);
    };
    // The posts must lose at least a fifth of their relative detail against Medium, which has no
    // blur.
    EXPECT_LT(ratio(shots[QualityTier::High]), 0.8f * ratio(shots[QualityTier::Medium]));
    EXPECT_LT(ratio(shots[QualityTier::Ultra]), 0.8f * ratio(shots[QualityTier::Medium]));

    // The lowest tier draws the world at 0.65 of the pixels and scales it up: its edges are softer than
    // the same tier drawn at full size.
    const int ix = static_cast<int>(island.x), iy = static_cast<int>(island.y);
    // Both pictures are measured over the same box of 160 by 100 pixels around the island, so only
    // the sharpness differs between the two values.
    const float scaled = shots[QualityTier::Low].Detail(ix - 80, iy - 50, ix + 80, iy + 50);
    RenderSettings::Current().renderScale = 1;
    Renderer::RenderWorld(Width, Height);
    Renderer::Finish();
    const Shot full{Renderer::ReadPixels(Width, Height)};
    const float sharp = full.Detail(ix - 80, iy - 50, ix + 80, iy + 50);
    // The margin of a tenth keeps small differences in drawing from deciding the result.
    EXPECT_LT(scaled, 0.9f * sharp) << scaled << " against " << sharp;
}

}  // namespace
