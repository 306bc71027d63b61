#include "scene/render_test_scene.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/gui/font_finder.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_text_record.h"
#include "engine/host/engine_stages.h"
#include "engine/host/frame_loop.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/camera.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "scene/render_test_mood.h"
#include "scene/render_test_picker.h"

#include <string_view>
#include <vector>

namespace {

// Half of the driver's 1280x720, with the GUI at half a pixel a unit, so the panel is laid out as there;
// the shared offscreen context's framebuffer is no larger.
constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 360;
constexpr float GuiScale = 0.5f;
constexpr float Step = 1.0f / 60;
// Long enough for the smoke to rise and the wake to grow behind the boat.
constexpr int SettleFrames = 60;

/// The engine's own stages with the GUI scale set here, since there is no window to ask.
class WindowlessStages : public EngineStages {
public:
    void RunGui(int w, int h) override {
        Gui::SetScreen(w, h, GuiScale);
        Gui::RunFrame();
    }
};

float Distance(Color a, Color b) {
    return glm::length(Vec3(a) - Vec3(b));
}

class RenderTestScenePixels : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        static const bool fonts = [] {
            std::string error;
            const bool ok = Gui::LoadFonts(FontFinder::ChineseSample, error);
            if (!ok) ADD_FAILURE() << error;
            return ok;
        }();
        ASSERT_TRUE(fonts);
        Gui::Reset();
        Input::Reset();
        RenderTestScene::Build();
        mood = World::Find("Mood")->GetComponent<RenderTestMood>();
        picker = World::Find("Mood")->GetComponent<RenderTestPicker>();
        ASSERT_NE(mood, nullptr);
        ASSERT_NE(picker, nullptr);
    }
    void TearDown() override {
        Gui::Reset();
        Input::Reset();
        GlFixture::TearDown();
    }

    /// Runs frames without drawing, then one drawn frame, and reads it back.
    void Frames(int count, std::vector<InputEvent> events = {}) {
        stages.SetRenderEnabled(false);
        for (int i = 0; i < count; ++i) {
            loop.Run(i == 0 ? events : std::vector<InputEvent>{}, Step, ScreenWidth, ScreenHeight);
        }
        stages.SetRenderEnabled(true);
        loop.Run({}, Step, ScreenWidth, ScreenHeight);
        Renderer::Finish();
        width = ScreenWidth;
        height = ScreenHeight;
        pixels = Renderer::ReadPixels(width, height);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height * 4));
    }

    /// The colour where a world point lands on the main camera's view.
    Color At(Vec3 world, int radius = 1) const {
        const Vec3 p = Camera::Main()->WorldToScreenPoint(world);
        return Area(static_cast<int>(p.x), height - 1 - static_cast<int>(p.y), radius);
    }

    const GuiTextRecord& Text(std::string_view text) const {
        for (const GuiTextRecord& record : Gui::Texts())
            if (record.text == text) return record;
        ADD_FAILURE() << "no text \"" << text << "\" on screen";
        static const GuiTextRecord none;
        return none;
    }

    /// Pixels in a rectangle (framebuffer pixels from the top left) darker than the panel's paper.
    int InkPixels(const Rect& r) const {
        int count = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x)
                if (Brightness(Pixel(x, y)) < 0.55f) ++count;
        return count;
    }

    WindowlessStages stages;
    FrameLoop loop{stages};
    RenderTestMood* mood = nullptr;
    RenderTestPicker* picker = nullptr;
};

const Color DaySky = Math::Rgb(184, 218, 240);
const Color DayPreviewSky = Math::Rgb(255, 226, 200);
const Color NightPreviewSky = Math::Rgb(40, 36, 80);
const Vec3 Tower(1.6f, 0, 1.4f);

TEST_F(RenderTestScenePixels, DayShowsShadowTopAndSideColoursAndFog) {
    Frames(SettleFrames);
    Save("render_test_scene_day");
    // The lighthouse's shadow falls away from the sun; the same distance towards the sun is lit grass.
    const Vec3 sun = World::Find("Sun")->Forward();
    const Vec3 away = glm::normalize(Vec3(sun.x, 0, sun.z));
    const Color shadow = At(Tower + away * 1.2f, 2);
    const Color lit = At(Tower - away * 1.2f, 2);
    EXPECT_LT(Brightness(shadow) + 0.25f, Brightness(lit));
    // Grass on top of the island, sand down its side.
    EXPECT_GT(lit.g, lit.b + 0.1f);
    const Color side = At(Vec3(0, -0.15f, -4.9f), 1);
    EXPECT_GT(side.r, side.b + 0.1f);
    // The far sea has gone most of the way into the haze; the near sea keeps its blue.
    const Vec3 nearSea(0, -0.2f, -7);
    const Vec3 farSea(20, -0.2f, 25);
    const float farFogged = Distance(At(farSea, 2), DaySky);
    EXPECT_LT(farFogged + 0.05f, Distance(At(nearSea, 2), DaySky));
    mood->fog = false;
    Frames(1);
    EXPECT_GT(Distance(At(farSea, 2), DaySky), farFogged + 0.05f);
}

TEST_F(RenderTestScenePixels, TheBuildingGoingUpShowsItsScanLine) {
    Frames(1);
    const SceneObject& site = *World::Find("Site");
    const Color scan = At(site.TransformPoint(Vec3(0.2f, 0.45f, -0.56f)), 0);
    const Color wall = At(site.TransformPoint(Vec3(0.2f, 0.2f, -0.56f)), 0);
    EXPECT_GT(scan.b - scan.r, wall.b - wall.r + 0.2f);
}

TEST_F(RenderTestScenePixels, NightLampsGlowAndLightTheGround) {
    mood->SetNight(true);
    Frames(SettleFrames);
    Save("render_test_scene_night");
    const Color lamp = At(World::Find("Lighthouse/Lamp")->Position() - Vec3(0, 0.2f, 0), 0);
    // The lamp glows through the night fog; the white tower under it stays dark.
    EXPECT_GT(lamp.r, Brightness(At(Tower + Vec3(0, 1.2f, 0), 1)) + 0.3f);
    // The spot's patch on the ground outshines the ground it does not reach, and goes when it is off.
    const Vec3 patch(-2.6f, 0, -3);
    const float spotLit = Brightness(At(patch, 2));
    EXPECT_GT(spotLit, Brightness(At(Vec3(2.5f, 0, -3.5f), 2)) + 0.15f);
    World::Find("SpotLight")->GetComponent<Light>()->SetEnabled(false);
    Frames(1);
    EXPECT_LT(Brightness(At(patch, 2)) + 0.05f, spotLit);
}

TEST_F(RenderTestScenePixels, TheSecondCamerasImageShowsInThePanel) {
    Frames(1);
    // The preview sits above the caption on tinting, at the panel's left edge, and its sky is at its top.
    const GuiTextRecord& below = Text("着色：同一张白图，三种颜色");
    const int x = static_cast<int>(below.rect.x) + 12;
    const int y = static_cast<int>(below.rect.y) - 55;
    EXPECT_LT(Distance(Area(x, y, 1), DayPreviewSky), 0.12f);
    mood->SetNight(true);
    Frames(1);
    EXPECT_LT(Distance(Area(x, y, 1), NightPreviewSky), 0.12f);
}

TEST_F(RenderTestScenePixels, TextIsDrawnAndTheScrollViewClipsIt) {
    Frames(1);
    const GuiTextRecord& title = Text("渲染测试");
    EXPECT_GT(InkPixels(title.rect), 40);
    // The list shows three lines and part of a fourth; below the view lies the paper, without ink.
    const GuiTextRecord& first = Text("第 1 行：滚动视图里的文字");
    const GuiTextRecord& field = Text("守灯人");
    EXPECT_GT(InkPixels(first.rect), 40);
    // The view is 76 units high inside its border, and the fourth line starts at 72, across its bottom.
    const float viewBottom = first.rect.y + 76 * GuiScale;
    ASSERT_GT(field.rect.y - viewBottom, 3);
    EXPECT_EQ(InkPixels(Rect(first.rect.x, viewBottom + 1, first.rect.width, field.rect.y - viewBottom - 2)), 0);
}

TEST_F(RenderTestScenePixels, ARayFromTheCameraPicksTheLighthouse) {
    Frames(1);
    const Camera& camera = *Camera::Main();
    const Vec3 onTower = camera.WorldToScreenPoint(Tower + Vec3(0, 1.5f, 0));
    const RenderTestPicker::Pickable* hit = picker->Cast(camera.ScreenPointToRay(onTower));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "灯塔");
    EXPECT_EQ(picker->Cast(camera.ScreenPointToRay(camera.WorldToScreenPoint(Vec3(-12, -0.2f, 4)))), nullptr);
    // Picking rings it in gold.
    picker->Pick(Vec2(onTower));
    Frames(1);
    EXPECT_EQ(picker->PickedName(), "灯塔");
    EXPECT_EQ(Text("选中：灯塔").text, "选中：灯塔");
}

}  // namespace
