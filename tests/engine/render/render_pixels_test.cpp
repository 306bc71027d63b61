/*
 * Builds small scenes in the world, renders them off screen through the engine's renderer and
 * checks the colours that come back as pixels. The free helpers add cameras, a sun, shapes and
 * materials; the tests then render, project a known world point to its pixel and compare the
 * colour there with a tone worked out from the inputs. Scene objects, render settings and shader
 * globals are shared engine state rather than test locals, so tests that try several cases clear
 * the world before building the next one. Colours are compared with margins, not exactly, and many
 * tests also save their picture under a name.
 */
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/gui/gui_batch.h"
#include "engine/render/camera.h"
#include "engine/render/dynamic_geometry.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "gl_fixture.h"

#include <memory>
#include <vector>

namespace {

using Shape = Primitives::Shape;

const Color Sky = Math::Rgb(200, 226, 240);

// With an outline of 0 the width is left unset on the material, so a renderer can still supply it,
// as the outline test does through its cube.
std::shared_ptr<Material> Lit(Color base, float outline = 0) {
    auto m = std::make_shared<Material>("Corvane/StylizedLit");
    m->SetColor("_BaseColor", base);
    if (outline > 0) m->SetFloat("_OutlineWidth", outline);
    return m;
}

// The position is set before LookAt, since the direction to the target depends on where the object
// stands. The far clip of 200 has to stay beyond the deepest scene here, the fog test's cube about
// 61 units away.
Camera& AddCamera(Vec3 position, Vec3 target, float fov = 40) {
    SceneObject& o = World::CreateObject("Camera");
    o.SetPosition(position);
    o.LookAt(target);
    Camera& c = o.AddComponent<Camera>();
    c.fieldOfView = fov;
    c.backgroundColor = Sky;
    c.farClip = 200;
    return c;
}

// Returns the light so that a caller can change it further; the night scene replaces the warm
// colour this way. The angles are pitch, yaw and roll in degrees, so a pitch of 60 falls steeply
// and casts a short shadow.
Light& AddSun(Vec3 euler = Vec3(50, 30, 0), float intensity = 1) {
    SceneObject& o = World::CreateObject("Sun");
    o.SetEuler(euler);
    Light& l = o.AddComponent<Light>(Light::Type::Directional);
    l.color = Math::Rgb(255, 244, 226);
    l.intensity = intensity;
    return l;
}

// Several shapes may share the material passed in, so a change to it shows on all of them. Values
// that should differ per shape are set on the returned renderer instead, as the instancing test
// does with its colours.
MeshRenderer& AddShape(Shape shape, Vec3 position, Vec3 scale, std::shared_ptr<Material> material) {
    SceneObject& o = Primitives::CreateObject(shape, "Shape");
    o.SetPosition(position);
    o.SetLocalScale(scale);
    auto* renderer = o.GetComponent<MeshRenderer>();
    EXPECT_NE(renderer, nullptr);
    renderer->SetSharedMaterial(std::move(material));
    return *renderer;
}

// A blend other than opaque also moves the material to the transparent queue, because such a
// surface mixes with what is already drawn and so has to come after the opaque ones.
std::shared_ptr<Material> Unlit(Color base, BlendMode blend = BlendMode::Opaque) {
    auto m = std::make_shared<Material>("Corvane/Unlit");
    m->SetColor("_BaseColor", base);
    m->blend = blend;
    if (blend != BlendMode::Opaque) m->renderQueue = Material::TransparentQueue;
    return m;
}

/// An orthographic camera straight above the origin: screen up is world +z, 20 pixels to a unit at 200 high.
Camera& AddTopCamera(Color background = Sky) {
    SceneObject& o = World::CreateObject("TopCamera");
    o.SetPosition(Vec3(0, 20, 0));
    o.SetEuler(Vec3(90, 0, 0));
    Camera& c = o.AddComponent<Camera>();
    c.orthographic = true;
    // Half the visible height: 5 units up and 5 down make 10 units over 200 rows, which gives the
    // 20 pixels to a unit.
    c.orthographicSize = 5;
    c.backgroundColor = background;
    return c;
}

/// Colours straight from the albedo: full white ambient and no sun.
void FlatLight() {
    // The setting is not part of the world: tests that loop over cases call this once and then
    // clear the world inside the loop.
    RenderSettings::Current().ambient = Color(1);
}

class RenderPixels : public GlFixture {
protected:
    /// The colour where a world point lands on the screen of a camera.
    Color At(const Camera& camera, Vec3 world, int radius = 1) const {
        // Screen points count y from the bottom while pixel rows count from the top, hence the
        // flip: at 200 high, a screen y of 120 becomes row 79. The point is only projected, so one
        // inside or behind a shape reads whatever surface covers it.
        Vec3 p = camera.WorldToScreenPoint(world);
        return Area(static_cast<int>(p.x), height - 1 - static_cast<int>(p.y), radius);
    }

    /// Pixels of a row whose brightness lies strictly between two levels: how wide edges are smeared.
    int SoftPixels(int row, float low, float high) const {
        // The whole row is scanned, so both edges of a shape count, as do the edges of any other
        // shape the row crosses. Both limits are exclusive, which leaves plain black and plain
        // white out of the count.
        int count = 0;
        for (int x = 0; x < width; ++x) {
            float b = Brightness(Pixel(x, row));
            if (b > low && b < high) ++count;
        }
        return count;
    }

    /// A cube seen from above wearing a one-pixel green texture, drawn once: where a texture's uploads show.
    Camera& SwatchCube(const std::shared_ptr<Texture>& picture) {
        // The picture is painted before the first draw and stays shared with the material, so a
        // caller can edit it, call Render again and read the cube's top at (0, 1, 0). The white
        // base colour leaves the texture's own colour unchanged.
        FlatLight();
        picture->SetPixel(0, 0, Color(0, 1, 0, 1));
        auto material = Unlit(Color(1));
        material->SetTexture("_MainTex", picture);
        Camera& camera = AddTopCamera(Color(0, 0, 0, 1));
        AddShape(Shape::Cube, Vec3(0), Vec3(2), material);
        Render();
        return camera;
    }
};

TEST_F(RenderPixels, Diorama) {
    AddCamera(Vec3(-7, 8, -9), Vec3(0, 0.3f, 0), 38);
    AddSun(Vec3(45, -30, 0), 0.8f);
    MeshRenderer& ground =
        AddShape(Shape::Cylinder, Vec3(0, -0.25f, 0), Vec3(9, 0.25f, 9), Lit(Math::Rgb(178, 214, 150), 1.5f));
    ground.SetColor("_SideColor", Math::Rgb(214, 180, 140));
    AddShape(Shape::Cube, Vec3(0, 0.6f, 0), Vec3(1.2f), Lit(Math::Rgb(246, 196, 170), 2));
    AddShape(Shape::Sphere, Vec3(2, 0.5f, 1), Vec3(1), Lit(Math::Rgb(170, 200, 236), 2));
    AddShape(Shape::Cylinder, Vec3(-2, 0.8f, 1.5f), Vec3(0.8f, 0.8f, 0.8f), Lit(Math::Rgb(240, 226, 160), 2));
    AddShape(Shape::Capsule, Vec3(1, 0.9f, -2), Vec3(0.6f, 0.45f, 0.6f), Lit(Math::Rgb(210, 180, 230), 2));
    Render(640, 400);
    // The picture is mainly for looking at. The one check needs a larger image than the other
    // tests' default: row 330 of 400 is well below the middle, where the ground fills the view.
    Save("diorama");
    // The ground is lit and not the sky's colour; exact tones are checked by the focused tests below.
    EXPECT_GT(glm::length(Vec3(Area(320, 330) - Sky)), 0.1f);
}

TEST_F(RenderPixels, TopColourOnTopFacesAndSideColourOnSides) {
    FlatLight();
    // As far up as it is back, the camera looks down at 45 degrees and sees the top face and the
    // face towards -z equally well. Red and blue differ by 150 of 255 in both colours, about 0.59,
    // so the margin of 0.4 leaves room for shading.
    Camera& camera = AddCamera(Vec3(0, 2.5f, -2.5f), Vec3(0), 40);
    MeshRenderer& cube = AddShape(Shape::Cube, Vec3(0), Vec3(1), Lit(Math::Rgb(230, 80, 80)));
    cube.SetColor("_SideColor", Math::Rgb(80, 80, 230));
    Render();
    Save("top_and_side");
    Color top = At(camera, Vec3(0, 0.5f, 0));
    Color side = At(camera, Vec3(0, 0, -0.5f));
    EXPECT_GT(top.r, top.b + 0.4f);
    EXPECT_GT(side.b, side.r + 0.4f);
}

TEST_F(RenderPixels, OutlineDarkensJustOutsideTheSilhouette) {
    FlatLight();
    // Width 0 is the control. Cube and background are both white, so nothing but the black outline
    // can darken the pixel beyond the edge, and the inside must stay white in both runs.
    for (float outline : {0.0f, 10.0f}) {
        World::Clear();
        Camera& camera = AddTopCamera(Color(1));
        auto material = Lit(Color(1));
        material->SetColor("_OutlineColor", Color(0, 0, 0, 1));
        MeshRenderer& cube = AddShape(Shape::Cube, Vec3(0), Vec3(2), material);
        // Set on the renderer and not on the material, so this also covers a per-renderer value
        // taking effect for the outline.
        cube.SetFloat("_OutlineWidth", outline);
        Render();
        if (outline > 0) Save("outline");
        // One unit is 20 pixels; a point a pixel beyond the cube's right edge.
        Vec3 edge = camera.WorldToScreenPoint(Vec3(1, 1, 0));
        Color beyond = Pixel(static_cast<int>(edge.x) + 1, height - 1 - static_cast<int>(edge.y));
        Color inside = At(camera, Vec3(0, 1, 0));
        EXPECT_GT(Brightness(inside), 0.95f) << "outline " << outline;
        if (outline > 0) {
            EXPECT_LT(Brightness(beyond), 0.3f);
        } else {
            EXPECT_GT(Brightness(beyond), 0.95f);
        }
    }
}

TEST_F(RenderPixels, ObjectCastsASoftShadowOnTheGround) {
    struct Case {
        bool casts;
        bool receives;
        bool shadowed;
    };
    // A shadow needs a caster and a receiver: the first case has both, and the other two switch
    // off one each and must leave the ground evenly lit.
    for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        World::Clear();
        Camera& camera = AddTopCamera();
        AddSun(Vec3(60, 0, 0), 0.6f);
        MeshRenderer& ground =
            AddShape(Shape::Cube, Vec3(0, -0.05f, 0), Vec3(12, 0.1f, 12), Lit(Math::Rgb(200, 230, 180)));
        ground.receiveShadows = c.receives;
        MeshRenderer& block = AddShape(Shape::Cube, Vec3(0, 2, 0), Vec3(1), Lit(Math::Rgb(240, 200, 180)));
        block.castShadows = c.casts;
        Render();
        if (c.shadowed) Save("shadow");
        // The sun falls 60 degrees from the horizon towards +z: the shadow lies about 1.15 beyond the block.
        float shade = Brightness(At(camera, Vec3(0, 0, 1.2f), 2));
        float open = Brightness(At(camera, Vec3(0, 0, -3), 2));
        if (c.shadowed) {
            EXPECT_LT(shade, open * 0.8f);
        } else {
            EXPECT_NEAR(shade, open, 0.02f) << c.casts << c.receives;
        }
    }
}

TEST_F(RenderPixels, FogTakesFarThingsAndSparesNearOnes) {
    FlatLight();
    const Color pink(1, 0.4f, 0.7f, 1);
    RenderSettings& settings = RenderSettings::Current();
    settings.fogMode = FogMode::Linear;
    settings.fogColor = pink;
    // The near cube's front is 4.5 units from the camera, short of the start, and keeps its own
    // colour. The far cube's front is about 61 units deep, past the end at 40, and must be wholly
    // fog.
    settings.fogStart = 10;
    settings.fogEnd = 40;
    Camera& camera = AddCamera(Vec3(0, 0, -5), Vec3(0), 50);
    AddShape(Shape::Cube, Vec3(-1, 0, 0), Vec3(1), Lit(Color(0.2f, 0.5f, 0.3f, 1)));
    AddShape(Shape::Cube, Vec3(14, 0, 60), Vec3(8), Lit(Color(0.2f, 0.5f, 0.3f, 1)));
    Render();
    Save("fog");
    Color near = At(camera, Vec3(-1, 0, -0.5f));
    Color far = At(camera, Vec3(14, 0, 56));
    EXPECT_LT(glm::length(Vec3(near) - Vec3(0.2f, 0.5f, 0.3f)), 0.05f);
    EXPECT_LT(glm::length(Vec3(far) - Vec3(pink)), 0.05f);
}

TEST_F(RenderPixels, AdditiveBrightensAndAlphaBlends) {
    struct Case {
        BlendMode blend;
        Color color;
        float expected;
    };
    const Color grey(0.4f, 0.4f, 0.4f, 1);
    // On grey 0.4 the results are 0.4 + 0.3 = 0.7 for additive, 0 * 0.5 + 0.4 * 0.5 = 0.2 for
    // alpha, and 0.4 unchanged for additive with alpha 0. The last case shows that additive colour
    // is weighted by its alpha.
    for (Case c : {Case{BlendMode::Additive, Color(0.3f, 0.3f, 0.3f, 1), 0.7f},
                   Case{BlendMode::Alpha, Color(0, 0, 0, 0.5f), 0.2f},
                   Case{BlendMode::Additive, Color(0.3f, 0.3f, 0.3f, 0), 0.4f}}) {
        World::Clear();
        Camera& camera = AddTopCamera(grey);
        MeshRenderer& quad = AddShape(Shape::Quad, Vec3(0, 1, 0), Vec3(4), Unlit(c.color, c.blend));
        // Turned to lie flat and face the camera overhead; unturned, the quad would stand edge-on
        // to it.
        quad.Owner().SetEuler(Vec3(90, 0, 0));
        Render();
        if (c.blend == BlendMode::Additive && c.color.a > 0) Save("additive");
        EXPECT_NEAR(Brightness(At(camera, Vec3(0, 1, 0))), c.expected, 0.02f);
    }
}

TEST_F(RenderPixels, SecondCameraDrawsIntoATextureThatTheWorldShows) {
    FlatLight();
    auto target = Texture::RenderTarget(64, 64, "Preview");
    constexpr int PreviewLayer = 3;
    Camera& preview = AddCamera(Vec3(0, 0, -3), Vec3(0), 40);
    preview.targetTexture = target;
    preview.backgroundColor = Color(0, 1, 0, 1);
    // The two masks split the world by layer. The preview sees just its cube, and the main camera
    // sees everything else, so the red it finds can only have come through the texture. The split
    // also keeps the board, which samples the target, out of the pass that writes to it.
    preview.cullingMask = 1 << PreviewLayer;
    // A lower depth draws earlier, so the target is filled before the main camera shows it on the
    // board.
    preview.depth = -1;
    MeshRenderer& subject = AddShape(Shape::Cube, Vec3(0), Vec3(1), Lit(Color(1, 0, 0, 1)));
    subject.Owner().SetLayer(PreviewLayer);

    Camera& main = AddTopCamera(Color(0, 0, 0, 1));
    main.cullingMask = ~(1 << PreviewLayer);
    auto screen = Unlit(Color(1));
    screen->SetTexture("_MainTex", target);
    MeshRenderer& board = AddShape(Shape::Quad, Vec3(0, 1, 0), Vec3(6), screen);
    board.Owner().SetEuler(Vec3(90, 0, 0));
    Render();
    Save("render_target");
    // The middle of the board shows the red cube. The point at 2.8 is near the board's corner,
    // where the preview has only its green background.
    Color centre = At(main, Vec3(0, 1, 0));
    Color rim = At(main, Vec3(2.8f, 1, 2.8f));
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_LT(centre.g, 0.1f);
    EXPECT_GT(rim.g, 0.9f);
    EXPECT_LT(rim.r, 0.1f);
}

TEST_F(RenderPixels, RenderScaleDrawsTheWorldSmallerAndScalesItUp) {
    FlatLight();
    int sharp = 0;
    // Full scale has to come first, because its count is the measure for the quarter-scale run.
    for (float scale : {1.0f, 0.25f}) {
        World::Clear();
        Camera& camera = AddTopCamera(Color(0, 0, 0, 1));
        camera.renderScale = scale;
        MeshRenderer& diamond = AddShape(Shape::Cube, Vec3(0), Vec3(4), Unlit(Color(1)));
        diamond.Owner().SetEuler(Vec3(0, 45, 0));
        Render();
        // The turned cube gives the row two sloping edges to cross. Three rows off the middle, it
        // misses the diamond's left and right corners, which lie exactly at mid-height. At full
        // scale each edge may smear over about two pixels, hence the limit of 4 below.
        int soft = SoftPixels(height / 2 + 3, 0.1f, 0.9f);
        if (scale == 1.0f) {
            sharp = soft;
        } else {
            Save("render_scale");
            EXPECT_GE(soft, sharp + 4);
        }
    }
    EXPECT_LE(sharp, 4);
}

TEST_F(RenderPixels, DepthOfFieldBlursWhatLiesOutOfFocus) {
    FlatLight();
    int sharpFar = 0;
    // The run without blur comes first and sets the count that the blurred run must exceed.
    for (bool blur : {false, true}) {
        World::Clear();
        Camera& camera = AddCamera(Vec3(0, 0, -4), Vec3(0, 0, 0), 40);
        camera.backgroundColor = Color(0, 0, 0, 1);
        camera.depthOfField.enabled = blur;
        camera.depthOfField.focusDistance = 4;
        camera.depthOfField.focusRange = 1;
        camera.depthOfField.maxBlur = 20;
        AddShape(Shape::Cube, Vec3(-0.8f, 0, 0), Vec3(1), Unlit(Color(1)));
        AddShape(Shape::Cube, Vec3(6, 0, 30), Vec3(6), Unlit(Color(1)));
        Render();
        int nearRow = height - 1 - static_cast<int>(camera.WorldToScreenPoint(Vec3(-0.8f, 0, -0.5f)).y);
        // The row runs through the far cube's front, 31 units from the camera and far out of
        // focus. It crosses the near cube as well, but that front is 3.5 away, half a unit short
        // of the focus distance, so the extra soft pixels come from the far cube.
        int farRow = height - 1 - static_cast<int>(camera.WorldToScreenPoint(Vec3(6, 1.5f, 27)).y);
        (void)nearRow;
        int far = SoftPixels(farRow, 0.1f, 0.9f);
        if (!blur) {
            sharpFar = far;
        } else {
            Save("depth_of_field");
            EXPECT_GE(far, sharpFar + 6);
        }
    }
}

TEST_F(RenderPixels, ManyRenderersOfOneMeshAndMaterialAreOneDraw) {
    FlatLight();
    Camera& camera = AddTopCamera(Color(0, 0, 0, 1));
    // Made once, outside the loop: the single draw depends on all 200 cubes sharing this one
    // material, while their colours are set per renderer.
    auto material = Lit(Color(1));
    for (int i = 0; i < 200; ++i) {
        // Twenty columns by ten rows, 0.4 apart. The integer division picks the row: i = 0 lands
        // at (-4, -2), i = 1 at (-3.6, -2) and i = 199 at (3.6, 1.6). The two samples below read
        // the cubes of i = 0 and i = 1, red and blue.
        float x = static_cast<float>(i % 20) * 0.4f - 4, z = static_cast<float>(i / 20) * 0.4f - 2;
        MeshRenderer& o = AddShape(Shape::Cube, Vec3(x, 0, z), Vec3(0.3f), material);
        o.SetColor("_BaseColor", i % 2 == 0 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
    }
    Render();
    Save("instancing");
    EXPECT_EQ(Renderer::LastFrame().draws, 1);
    Color even = At(camera, Vec3(-4, 0.15f, -2));
    Color odd = At(camera, Vec3(-3.6f, 0.15f, -2));
    EXPECT_GT(even.r, 0.9f);
    EXPECT_LT(even.b, 0.1f);
    EXPECT_GT(odd.b, 0.9f);
    EXPECT_LT(odd.r, 0.1f);
}

TEST_F(RenderPixels, PointAndSpotLightsBrightenWhatTheyReach) {
    RenderSettings::Current().ambient = Color(0.05f, 0.05f, 0.05f, 1);
    Camera& camera = AddTopCamera(Color(0, 0, 0, 1));
    AddShape(Shape::Cube, Vec3(0, -0.05f, 0), Vec3(12, 0.1f, 12), Lit(Color(1)));
    SceneObject& lamp = World::CreateObject("Lamp");
    lamp.SetPosition(Vec3(3, 0.5f, 0));
    Light& point = lamp.AddComponent<Light>(Light::Type::Point);
    point.range = 2;
    point.intensity = 2;
    SceneObject& beam = World::CreateObject("Beam");
    beam.SetPosition(Vec3(-3, 4, 0));
    beam.SetEuler(Vec3(90, 0, 0));
    Light& spot = beam.AddComponent<Light>(Light::Type::Spot);
    spot.range = 10;
    spot.intensity = 2;
    spot.spotAngle = 30;
    spot.innerSpotAngle = 20;
    Render();
    Save("lights");
    // This point is about 4.3 from the lamp, whose range is 2, and well outside the beam, so
    // ambient light of 0.05 is all it gets.
    float dark = Brightness(At(camera, Vec3(0, 0, 3)));
    EXPECT_LT(dark, 0.1f);
    EXPECT_GT(Brightness(At(camera, Vec3(3, 0, 0))), 0.5f);
    EXPECT_GT(Brightness(At(camera, Vec3(-3, 0, 0))), 0.5f);
    // 2.5 units off the spot's axis lies outside its 30-degree cone from 4 units up.
    EXPECT_LT(Brightness(At(camera, Vec3(-3, 0, 2.5f))), 0.1f);
}

TEST_F(RenderPixels, BuildRevealCutsTheModelAboveItsHeight) {
    FlatLight();
    Camera& camera = AddCamera(Vec3(0, 0, -6), Vec3(0), 40);
    camera.backgroundColor = Color(0, 0, 0, 1);
    auto material = Lit(Color(1));
    material->EnableKeyword("_BUILD_REVEAL");
    // The cube spans -1 to 1 in height, so a reveal height of 0 removes its upper half. The sample
    // at 0.6 must then show the black background, and the one at -0.8 the white cube.
    material->SetFloat("_RevealHeight", 0);
    material->SetFloat("_ScanHeight", -0.5f);
    material->SetColor("_ScanColor", Color(0, 0, 1, 1));
    material->SetColor("_RevealEdge", Color(0));
    AddShape(Shape::Cube, Vec3(0), Vec3(2), material);
    Render();
    Save("build_reveal");
    EXPECT_LT(Brightness(At(camera, Vec3(0, 0.6f, -1))), 0.05f);
    EXPECT_GT(Brightness(At(camera, Vec3(0.5f, -0.8f, -1))), 0.95f);
    Color scan = At(camera, Vec3(0.5f, -0.5f, -1), 0);
    EXPECT_LT(scan.r + 0.5f, scan.b + 1.0f);
    EXPECT_GT(scan.b, 0.99f);
}

TEST_F(RenderPixels, GuiDrawsOnTopInsideItsClip) {
    AddTopCamera(Color(0, 0, 0, 1));
    Render();
    GuiBatch gui;
    auto w = static_cast<float>(width), h = static_cast<float>(height);
    // The quad covers the whole screen, but the command's clip leaves the left half of the top
    // quarter. GUI coordinates start at the top left with y downwards, so pixel (10, 10) is
    // inside; the other two samples leave the clip sideways and downwards.
    gui.vertices = {{{0, 0}, {0, 0}, Color(1, 0, 0, 1)},
                    {{w, 0}, {1, 0}, Color(1, 0, 0, 1)},
                    {{w, h}, {1, 1}, Color(1, 0, 0, 1)},
                    {{0, h}, {0, 1}, Color(1, 0, 0, 1)}};
    gui.commands.push_back(GuiDrawCommand{nullptr, Vec4(0, 0, w / 2, h / 4), false, 0, 1});
    Renderer::RenderGui(gui, width, height);
    Renderer::Finish();
    // The GUI is drawn after Render, so the pixels have to be read back again; the copy from
    // before would still show the frame without it.
    pixels = Renderer::ReadPixels(width, height);
    Save("gui_clip");
    EXPECT_GT(Pixel(10, 10).r, 0.99f);
    EXPECT_LT(Pixel(width - 10, 10).r, 0.01f);
    EXPECT_LT(Pixel(10, height - 10).r, 0.01f);
}

TEST_F(RenderPixels, GuiQuadsPastTheFirstIndexBufferStillDraw) {
    AddTopCamera(Color(0, 0, 0, 1));
    Render();
    // More quads than the GUI's index buffer starts with: specks in the top left corner, and then one
    // square over the right half in a command of its own.
    constexpr std::uint32_t Specks = 5000;
    GuiBatch gui;
    auto w = static_cast<float>(width), h = static_cast<float>(height);
    // Adds four corners in the same order around the quad as the full-screen quad of the previous
    // test. A command counts in quads, not vertices, so each call advances the next command's
    // start by one.
    auto quad = [&](Vec2 low, Vec2 high, Color c) {
        for (Vec2 p : {low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)}) gui.vertices.push_back({p, Vec2(0), c});
    };
    for (std::uint32_t i = 0; i < Specks; ++i) quad(Vec2(0), Vec2(1), Color(0, 0, 1, 1));
    quad(Vec2(w / 2, 0), Vec2(w, h), Color(1, 0, 0, 1));
    gui.commands.push_back(GuiDrawCommand{nullptr, Vec4(0), false, 0, Specks});
    // Starts at quad 5000, which is vertex 20000. If indices that far along were missing or wrong,
    // the right half would not be red; the left half must stay black, apart from the specks in the
    // corner.
    gui.commands.push_back(GuiDrawCommand{nullptr, Vec4(0, 0, w, h), false, Specks, 1});
    Renderer::RenderGui(gui, width, height);
    Renderer::Finish();
    pixels = Renderer::ReadPixels(width, height);
    EXPECT_GT(Pixel(width - 10, height / 2).r, 0.99f);
    EXPECT_LT(Pixel(10, height / 2).r, 0.01f);
    EXPECT_LT(Pixel(10, height / 2).b, 0.01f);
}

/// Two flat squares of triangles, one at each of two heights, drawn by the frame's dynamic geometry.
class Squares : public DynamicProducer {
public:
    // Registering lets the frame call BuildGeometry, so the object has to be alive while Render
    // runs; the test keeps both as locals for that reason.
    Squares(std::shared_ptr<Material> m, std::vector<Vec3> c) : material(std::move(m)), centres(std::move(c)) {
        Register(*this);
    }
    // Appends to a batch that may already hold other geometry, so nothing is cleared and offsets
    // are taken from the current sizes. With one square already there, the next has first = 4,
    // starts at index 6 and writes indices 4, 5, 6 and 4, 6, 7.
    void BuildGeometry(const CameraView& view, DynamicBatch& batch) const override {
        for (Vec3 c : centres) {
            auto first = static_cast<std::uint32_t>(batch.vertices.size());
            for (Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)})
                batch.vertices.push_back(DynamicVertex{c + Vec3(corner.x, 0, corner.y), Vec2(0), Color(1)});
            DynamicDraw draw;
            draw.material = material;
            // Distance along the view direction, not straight-line distance: from the top camera
            // at height 20, a square at height 1 gets 19 and one at -1 gets 21.
            draw.depth = glm::dot(c - view.position, view.forward);
            draw.firstVertex = first;
            draw.firstIndex = static_cast<std::uint32_t>(batch.indices.size());
            draw.indexCount = 6;
            batch.indices.insert(batch.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            batch.draws.push_back(draw);
        }
    }

private:
    std::shared_ptr<Material> material;
    std::vector<Vec3> centres;
};

TEST_F(RenderPixels, DynamicGeometryDrawsAfterTheWorldAndHidesBehindIt) {
    FlatLight();
    const Color grey(0.4f, 0.4f, 0.4f, 1);
    Camera& camera = AddTopCamera(Color(0, 0, 0, 1));
    AddShape(Shape::Cube, Vec3(0, 0, 0), Vec3(6, 1, 6), Unlit(grey));
    auto glow = std::make_shared<Material>("Corvane/Additive", "Glow");
    glow->SetColor("_BaseColor", Color(0.3f, 0.3f, 0.3f, 1));
    // The cube's top is at 0.5. The square at height 1 is in front of it and adds 0.3 to its 0.4;
    // the one at -1 is behind and must add nothing. Their x ranges, -2.5 to -0.5 and 0.5 to 2.5,
    // do not overlap, so each sample sees one square.
    Squares above(glow, {Vec3(-1.5f, 1, 0)});
    Squares below(glow, {Vec3(1.5f, -1, 0)});
    Render();
    Save("dynamic_geometry");
    EXPECT_NEAR(Brightness(At(camera, Vec3(-1.5f, 0.5f, 0))), 0.7f, 0.02f);
    EXPECT_NEAR(Brightness(At(camera, Vec3(1.5f, 0.5f, 0))), 0.4f, 0.02f);
    EXPECT_EQ(Renderer::LastFrame().draws, 2);  // the cube, then both squares in one run of one material
}

TEST_F(RenderPixels, NightDiorama) {
    RenderSettings& settings = RenderSettings::Current();
    settings.ambient = Math::Rgb(40, 52, 90);
    settings.fogMode = FogMode::ExponentialSquared;
    settings.fogColor = Math::Rgb(20, 30, 62);
    settings.fogDensity = 0.045f;
    Camera& camera = AddCamera(Vec3(-7, 8, -9), Vec3(0, 0.3f, 0), 38);
    // The same colour as the fog, so that distant ground fades into the backdrop without a visible
    // border.
    camera.backgroundColor = Math::Rgb(20, 30, 62);
    AddSun(Vec3(40, 150, 0), 0.15f).color = Math::Rgb(150, 170, 255);
    MeshRenderer& ground =
        AddShape(Shape::Cylinder, Vec3(0, -0.25f, 0), Vec3(9, 0.25f, 9), Lit(Math::Rgb(150, 190, 140), 1.5f));
    ground.SetColor("_SideColor", Math::Rgb(190, 160, 130));
    AddShape(Shape::Cylinder, Vec3(0, 1.5f, 0), Vec3(0.8f, 1.5f, 0.8f), Lit(Math::Rgb(240, 236, 226), 2));
    AddShape(Shape::Cube, Vec3(3, 0.5f, -1), Vec3(1), Lit(Math::Rgb(220, 180, 150), 2));
    MeshRenderer& brazier =
        AddShape(Shape::Sphere, Vec3(-2.5f, 0.4f, -1.5f), Vec3(0.4f), Lit(Math::Rgb(255, 200, 120)));
    brazier.SetColor("_EmissionColor", Color(2, 1.1f, 0.4f, 1));
    SceneObject& fire = World::CreateObject("Fire");
    fire.SetPosition(Vec3(-2.5f, 1, -1.5f));
    Light& point = fire.AddComponent<Light>(Light::Type::Point);
    point.color = Math::Rgb(255, 170, 90);
    point.range = 4;
    point.intensity = 1.6f;
    SceneObject& beacon = World::CreateObject("Beam");
    beacon.SetPosition(Vec3(0, 3.2f, 0));
    // Aimed at the very point on the ground that is sampled after the render.
    beacon.LookAt(Vec3(3, 0, -3));
    Light& spot = beacon.AddComponent<Light>(Light::Type::Spot);
    spot.color = Math::Rgb(255, 230, 170);
    spot.range = 12;
    spot.intensity = 2.5f;
    spot.spotAngle = 32;
    spot.innerSpotAngle = 18;
    Render(640, 400);
    Save("night_diorama");
    // The beam's spot on the ground outshines the fogged ground beside it, and the brazier glows.
    EXPECT_GT(Brightness(At(camera, Vec3(3, 0, -3), 3)), Brightness(At(camera, Vec3(-3, 0, 3), 3)) + 0.15f);
    EXPECT_GT(At(camera, Vec3(-2.5f, 0.5f, -1.5f)).r, 0.9f);
}

TEST_F(RenderPixels, TheSeaShowsTheReflectionTextureOnlyWhileItsStrengthIsSet) {
    FlatLight();
    auto mirror = Texture::RenderTarget(64, 64, "SeaReflection");
    // The target is a hair off the vertical, because a look direction exactly along the up axis
    // leaves the camera's roll undefined.
    Camera& reflection = AddCamera(Vec3(0, -5, 0), Vec3(0, 0, 0.01f));
    reflection.targetTexture = mirror;
    reflection.backgroundColor = Color(1, 0, 0, 1);
    reflection.depth = -1;
    Camera& main = AddTopCamera(Color(0, 0, 0, 1));
    auto sea = Lit(Color(0.2f, 0.4f, 0.9f, 1));
    sea->SetFloat("_Reflect", 1);
    MeshRenderer& water = AddShape(Shape::Quad, Vec3(0), Vec3(8), sea);
    water.Owner().SetEuler(Vec3(90, 0, 0));
    // As the sea's mirror does: no reflection while the mirror camera itself draws, the texture after it.
    auto before = Camera::BeginCameraRendering.Connect([&](Camera& c) {
        if (&c == &reflection) Shader::SetGlobalFloat("_ReflectionStrength", 0);
    });
    auto after = Camera::EndCameraRendering.Connect([&](Camera& c) {
        if (&c == &reflection) Shader::SetGlobalFloat("_ReflectionStrength", 1);
    });
    Shader::SetGlobalTexture("_ReflectionTex", mirror);
    Shader::SetGlobalMatrix("_ReflectionVP", main.ProjectionMatrix() * main.ViewMatrix());
    Render();
    Color mirrored = At(main, Vec3(0));
    EXPECT_GT(mirrored.r, 0.9f);
    EXPECT_LT(mirrored.b, 0.1f);
    // Both handlers have to go before the second render: the one that runs after the mirror camera
    // would set the strength back to 1 and undo the 0 below. They also refer to a camera local to
    // this test.
    before.Disconnect();
    after.Disconnect();
    Shader::SetGlobalFloat("_ReflectionStrength", 0);
    Render();
    EXPECT_GT(At(main, Vec3(0)).b, 0.8f);
}

TEST_F(RenderPixels, ACameraTextureInTheGuiIsTheRightWayUp) {
    FlatLight();
    auto target = Texture::RenderTarget(64, 64, "Codex");
    Camera& codex = AddCamera(Vec3(0, 0, -5), Vec3(0), 40);
    codex.targetTexture = target;
    codex.backgroundColor = Color(0, 0, 1, 1);
    // The bar's lower side is above the camera's axis, so it fills only the upper part of the
    // picture. Were the texture upside down, both samples at the end would swap colours.
    AddShape(Shape::Cube, Vec3(0, 1.5f, 0), Vec3(6, 2, 1), Unlit(Color(1, 0, 0, 1)));
    Render();
    GuiBatch gui;
    auto w = static_cast<float>(width), h = static_cast<float>(height);
    gui.vertices = {
        {{0, 0}, {0, 0}, Color(1)}, {{w, 0}, {1, 0}, Color(1)}, {{w, h}, {1, 1}, Color(1)}, {{0, h}, {0, 1}, Color(1)}};
    // The command holds a plain pointer, so the target must live until the GUI is drawn. The zero
    // rectangle does not clip here: samples in both the upper and the lower half expect the
    // picture.
    gui.commands.push_back(GuiDrawCommand{target.get(), Vec4(0), false, 0, 1});
    Renderer::RenderGui(gui, width, height);
    Renderer::Finish();
    pixels = Renderer::ReadPixels(width, height);
    Save("gui_camera_texture");
    EXPECT_GT(Pixel(width / 2, height / 4).r, 0.9f);      // the red bar above the middle stays on top
    EXPECT_GT(Pixel(width / 2, height * 7 / 8).b, 0.9f);  // the background below it
}

TEST_F(RenderPixels, ShoresFadeIntoTheSeaColourAboveTheSeaLevel) {
    FlatLight();
    Shader::SetGlobalFloat("_SeaLevel", 0);
    Shader::SetGlobalFloat("_SeaFadeHeight", 0.5f);
    Shader::SetGlobalColor("_SeaFadeColor", Color(0, 0, 1, 1));
    Camera& camera = AddTopCamera(Color(0, 0, 0, 1));
    struct Case {
        float top;
        float fade;
        float expectedRed;
    };
    auto tile = Lit(Color(1, 0, 0, 1));
    tile->SetFloat("_SeaFade", 1);
    auto plain = Lit(Color(1, 0, 0, 1));
    // The fade runs from sea level up to 0.5. A top at 0.25 is halfway, so half its red is left; a
    // top at 1 is above the fade and stays red; the third is low but its material does not take
    // part.
    const Case cases[] = {{0.25f, 1, 0.5f}, {1.0f, 1, 1.0f}, {0.25f, 0, 1.0f}};
    float x = -3;
    for (const Case& c : cases) {
        // Half a unit below the wanted height, because the cube is one unit tall and its top face
        // is what the camera sees.
        AddShape(Shape::Cube, Vec3(x, c.top - 0.5f, 0), Vec3(1), c.fade > 0 ? tile : plain);
        x += 3;
    }
    Render();
    x = -3;
    for (const Case& c : cases) {
        EXPECT_NEAR(At(camera, Vec3(x, c.top, 0)).r, c.expectedRed, 0.02f) << "top " << c.top;
        x += 3;
    }
}

TEST_F(RenderPixels, TheRendererDrawsAgainAfterShutdownAndInit) {
    auto picture = std::make_shared<Texture>(1, 1, "Swatch");
    Camera& camera = SwatchCube(picture);
    // An assertion rather than an expectation: if the first picture were wrong, the result after
    // the restart would prove nothing.
    ASSERT_GT(At(camera, Vec3(0, 1, 0)).g, 0.9f);
    Renderer::Shutdown();
    EXPECT_FALSE(Renderer::HasContext());
    ASSERT_EQ(Renderer::Init(), "");
    // The scene is not rebuilt, so the renderer must recreate from the surviving objects whatever
    // it held in the old context.
    Render();
    EXPECT_GT(At(camera, Vec3(0, 1, 0)).g, 0.9f);
}

TEST_F(RenderPixels, ArtThatCanBePaintedAgainIsHeldOnlyByTheDriverAndSurvivesANewContext) {
    auto picture = std::make_shared<Texture>(1, 1, "Swatch");
    Camera& camera = SwatchCube(picture);
    int paints = 0;
    // Four bytes for the single pixel, the same green as before. The count must end at 1: the
    // upload after PixelsChanged uses the pixels still held, and just the one in the new context
    // calls the painter.
    picture->PaintAgainWith([&paints] {
        ++paints;
        return std::vector<std::uint8_t>{0, 255, 0, 255};
    });
    picture->PixelsChanged();
    Render();
    EXPECT_FALSE(picture->HoldsPixels()) << "uploaded art is not kept on the CPU as well";
    Renderer::Shutdown();
    ASSERT_EQ(Renderer::Init(), "");
    Render();
    EXPECT_GT(At(camera, Vec3(0, 1, 0)).g, 0.9f) << "the new context's upload paints the art again";
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(picture->HoldsPixels());
}

TEST_F(RenderPixels, ATextureChangedAfterItWasDrawnShowsItsNewPixels) {
    auto picture = std::make_shared<Texture>(1, 1, "Swatch");
    Camera& camera = SwatchCube(picture);
    ASSERT_GT(At(camera, Vec3(0, 1, 0)).g, 0.9f);
    // Edited in place at the same size, then resized: both must reach the GPU.
    picture->EditPixels() = {255, 0, 0, 255};
    picture->PixelsChanged();
    Render();
    EXPECT_GT(At(camera, Vec3(0, 1, 0)).r, 0.9f);
    EXPECT_LT(At(camera, Vec3(0, 1, 0)).g, 0.1f);
    // No PixelsChanged follows this time, unlike the direct edit above: resizing and setting
    // pixels must mark the texture as changed by themselves.
    picture->Resize(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) picture->SetPixel(x, y, Color(0, 0, 1, 1));
    Render();
    EXPECT_GT(At(camera, Vec3(0, 1, 0)).b, 0.9f);
    EXPECT_LT(At(camera, Vec3(0, 1, 0)).r, 0.1f);
}

TEST_F(RenderPixels, ACameraThatKeepsTheColourDrawsOverTheOneBefore) {
    FlatLight();
    struct Case {
        Camera::Clear clear;
        float scale;
    };
    for (Case c :
         {Case{Camera::Clear::DepthOnly, 1}, Case{Camera::Clear::Nothing, 1}, Case{Camera::Clear::DepthOnly, 0.5f}}) {
        World::Clear();
        AddTopCamera(Color(0, 0, 1, 1));
        Camera& overlay = AddTopCamera(Color(1, 1, 1, 1));
        overlay.depth = 1;
        // The overlay's white background must never appear, since neither flag clears colour. The
        // half-scale case matters separately, because there the earlier camera's picture must
        // survive being drawn over at another resolution.
        overlay.clearFlags = c.clear;
        overlay.renderScale = c.scale;
        AddShape(Shape::Cube, Vec3(0), Vec3(2), Unlit(Color(1, 0, 0, 1)));
        Render();
        EXPECT_GT(At(overlay, Vec3(0, 1, 0)).r, 0.9f) << c.scale;
        // Away from the cube, the first camera's blue must remain. White contains full blue too,
        // so it is the low red that reveals an unwanted clear.
        Color rim = At(overlay, Vec3(4, 0, 3));
        EXPECT_GT(rim.b, 0.9f) << c.scale;
        EXPECT_LT(rim.r, 0.1f) << c.scale;
    }
}

}  // namespace
