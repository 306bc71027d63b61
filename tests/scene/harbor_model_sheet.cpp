/*
 * Lays the harbor's models out in one yard, frames them with an orthographic camera and keeps them
 * moving. Build makes the camera, the sun and the sheet component; the yard itself waits for
 * OnStart, which calls Populate, Frame and Apply. Populate must come before Frame, because Frame
 * reads the columns, width and depth that Populate leaves in the file-wide sheetLayout. OnUpdate
 * repeats those two steps when the screen's shape changes, and OnGui writes the names through the
 * handles that Populate stored.
 */
#include "scene/harbor_model_sheet.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_style.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "harbor_ui/actors/harbor_npc.h"
#include "harbor_ui/actors/harbor_player.h"
#include "harbor_ui/models/harbor_model_services.h"
#include "harbor_ui/models/harbor_model_templates.h"
#include "harbor_ui/models/harbor_part_animator.h"
#include "harbor_ui/models/harbor_visuals.h"
#include "scene/harbor_sheet_puff.h"
#include "scene/sheet_look.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
using HV = HarborVisuals;

constexpr float BusySeconds = 8;
constexpr float IdleSeconds = 4;
constexpr float CellWidth = 1.9f;
constexpr float CellDepth = 2.5f;
constexpr int WideColumns = 8;
constexpr int TallColumns = 4;
constexpr float CameraPitch = 42;
constexpr float CameraDistance = 40;
constexpr float FramePadding = 1.15f;
constexpr float WalkRadius = 0.6f;
constexpr float WalkPush = 0.18f;
constexpr float WalkLap = 9;
constexpr float HexSize = 0.6f;
// A narrow yard has no room beside the props, so its ship lies further out in front.
constexpr float WideShipZ = 3.4f;
constexpr float NarrowShipZ = 5.0f;

const SheetLook Day{.sky = Math::Rgb(184, 218, 240),
                    .ambient = Math::Rgb(128, 130, 150),
                    .sun = Math::Rgb(255, 240, 220),
                    .sunIntensity = 0.9f};
const SheetLook Night{.sky = Math::Rgb(18, 28, 60),
                      .ambient = Math::Rgb(44, 54, 96),
                      .sun = Math::Rgb(150, 170, 255),
                      .sunIntensity = 0.25f};
const Color Sand = Math::Rgb(214, 196, 156);
const Color SandSide = Math::Rgb(180, 156, 116);
const Color RoadColor = Math::Rgb(150, 120, 90);
const Color SeaColor = Math::Rgb(104, 164, 212);

// The shapes as the harbor's building list names them (the mine stands for all four pits).
constexpr std::array<const char*, HarborShapeCount> ShapeLabels{
    "小屋",   "伐木营地", "采石场", "渔屋",     "麦田",   "面包房", "熬油坊", "花园",   "钟楼",   "雾心灯塔模型",
    "码头",   "书记屋",   "船坞",   "运输中心", "棉花园", "甘蔗园", "羊圈",   "奶牛场", "织布坊", "制糖坊",
    "奶酪坊", "矿场",     "冶炼厂", "砖窑",     "金锭坊", "糕点铺", "裁缝铺", "工具铺", "首饰铺"};
constexpr float LabelWidth = 120;
constexpr float LabelHeight = 18;
constexpr float LabelFontSize = 13;
constexpr float LabelAhead = 0.75f;

// Where everything stands, worked out once from the screen's shape: a wide screen takes more columns.
struct Layout {
    int columns = WideColumns;
    float width = 0;
    float depth = 0;
};
// Shared by the whole file: Populate writes it, Frame and OnUpdate read it. Width and depth stay 0
// until the first Populate.
Layout sheetLayout;

// Row 0 lies nearest the camera and later rows go back towards -z. With eight columns, index 10 is
// column 2 of row 1: x = (3.5 - 2) * 1.9 = 2.85 and z = -2.5.
Vec3 Cell(int index, int columns) {
    const int column = index % columns;
    const int row = index / columns;
    // The camera looks at the models' fronts, so the screen's left is +x.
    return Vec3((static_cast<float>(columns - 1) / 2 - static_cast<float>(column)) * CellWidth, 0,
                -static_cast<float>(row) * CellDepth);
}

void Buildings(SceneObject& yard, int columns, std::vector<Handle<SceneObject>>& roots) {
    // A new layout calls this again, and the old handles refer to models of the yard that was just
    // destroyed.
    roots.clear();
    for (int i = 0; i < HarborShapeCount; ++i) {
        // The cast needs the values of HarborShape to run from 0 without gaps. ShapeLabels has to
        // keep the same order, because OnGui pairs names and models by index.
        SceneObject& root = HV::Build(static_cast<HarborShape>(i), yard);
        root.SetLocalPosition(Cell(i, columns));
        // The function is passed rather than its result, so the moving parts can follow the change
        // between work and rest.
        HarborPartAnimator::AttachAll(root, [] { return HarborModelSheet::Busy(); });
        roots.emplace_back(root);
    }
}

// Screen-left is +x: the props row is laid out from the left edge of the yard.
Vec3 Across(float fromLeft, float z) {
    return Vec3(-fromLeft, 0, z);
}

void Roads(SceneObject& parent, float fromLeft, float z) {
    const std::vector<std::vector<bool>> patterns{
        {}, {true}, {true, false, false, true}, {true, false, true, false, true}, {true, true, true, true, true, true}};
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        SceneObject& tile = parent.CreateChild("Road");
        // Tiles stand 2.2 * 0.6 = 1.32 apart. Starting at 0.3, the fifth one is at 0.3 + 4 * 1.32
        // = 5.58 from the left.
        tile.SetLocalPosition(Across(fromLeft + static_cast<float>(i) * 2.2f * HexSize, z));
        tile.AddComponent<MeshRenderer>(HV::RoadMesh(HexSize, patterns[i]), HV::Mat(RoadColor, 0));
    }
}

// Returns the old dark beacon of the island's centre, which stands among the props.
SceneObject& Props(SceneObject& yard, float z, float width) {
    SceneObject& props = yard.CreateChild("Props");
    // All props hang under one object near the yard's left edge, so Across can count from there.
    // At eight columns the width is 15.2 and the origin is at x = 15.2 / 2 - 0.4 = 7.2.
    props.SetLocalPosition(Vec3(width / 2 - 0.4f, 0, z));
    HV::Cart(props, Across(0, 0), 200, HarborGood::Fish, true);
    HV::Cart(props, Across(0.8f, 0.1f), -30, std::nullopt, false);
    HV::Crate(props, Across(1.4f, 0), 0.2f, Math::Rgb(120, 170, 210), 10);
    HV::Crate(props, Across(1.75f, 0.2f), 0.2f, Math::Rgb(230, 190, 90), -15);
    const HarborDeposit deposits[] = {HarborDeposit::Iron, HarborDeposit::Coal, HarborDeposit::Clay,
                                      HarborDeposit::Gold};
    for (int i = 0; i < 4; ++i)
        HV::OrePile(props, deposits[i], 17 + i).SetLocalPosition(Across(2.5f + 0.95f * static_cast<float>(i), 0));
    Roads(props, 0.3f, 1.5f);
    SceneObject& arrow = HV::GuideArrow();
    // GuideArrow takes no parent, so the arrow is attached here. Outside the yard it would be left
    // behind when Populate destroys the yard and builds another.
    arrow.SetParent(&props, false);
    arrow.SetLocalPosition(Across(6.5f, 0.9f) + Vec3(0, 0.9f, 0));
    SceneObject& oldBeacon = HarborModelTemplates::OldBeacon().Instantiate(props);
    oldBeacon.SetLocalPosition(Across(7.4f, 1.0f));
    HarborPartAnimator::AttachAll(oldBeacon, {});
    // The ship lies off the people's row, at the yard's right end.
    SceneObject& ship = HV::Ship(props);
    // Four columns make the yard 7.6 wide and eight make it 15.2, so the test against 10 tells the
    // two layouts apart. The z is measured from the props row, and Frame allows for the same
    // difference between the two ship distances.
    ship.SetLocalPosition(Across(width - 1.6f, width < 10 ? NarrowShipZ : WideShipZ));
    ship.SetLocalRotation(Math::AngleAxis(-35, Vec3(0, 1, 0)));
    HarborPartAnimator::AttachAll(ship, {});
    return oldBeacon;
}

void People(SceneObject& yard, Vec3 centre) {
    SceneObject& avatar = yard.CreateChild("小守");
    // The avatar starts at angle zero of its circle. The push in OnUpdate at angle zero is (0, 1),
    // at right angles to this offset, which is what sends it round the centre.
    avatar.SetLocalPosition(centre + Vec3(WalkRadius, 0, 0));
    auto& player = avatar.AddComponent<HarborPlayer>();
    player.Init(nullptr);
    struct Folk {
        HarborNpc::Role role;
        const char* name;
        Vec3 at;
        Color top;
    };
    const Folk folk[] = {{HarborNpc::Role::Scholar, "薇拉", Vec3(2.0f, 0, 0.2f), Math::Rgb(150, 110, 170)},
                         {HarborNpc::Role::Shipwright, "阿铁", Vec3(-2.0f, 0, 0.2f), Math::Rgb(190, 120, 70)},
                         {HarborNpc::Role::Captain, "莫船长", Vec3(0, 0, 1.3f), Math::Rgb(60, 80, 130)}};
    for (const Folk& f : folk) {
        SceneObject& o = yard.CreateChild(f.name);
        o.SetLocalPosition(centre + f.at);
        o.AddComponent<HarborNpc>().Init(f.role, f.name, nullptr, false, Math::Rgb(60, 40, 30), f.top,
                                         Math::Rgb(80, 70, 60), {});
    }
}

// The sheet has no effects kit of its own: small glowing or drifting balls stand in for its puffs.
void WireEffects() {
    // These slots outlive the sheet, so the lambdas capture nothing and hold no reference into the
    // scene.
    HarborModelServices::glow = [](Vec3 p, float size, Color c, float duration, float intensity) {
        HarborSheetPuff::Spawn(p, size * 0.5f, c, duration, intensity, Vec3(0));
    };
    HarborModelServices::star = [](Vec3 p, float size, Color c, float duration, float intensity) {
        HarborSheetPuff::Spawn(p, size * 0.4f, c, duration, intensity, Vec3(0, 0.3f, 0));
    };
    // The last three parameters are unnamed because the balls make no use of them.
    HarborModelServices::sparks = [](Vec3 p, int count, Color c, float speed, float size, float life, Vec3, float,
                                     float) {
        for (int i = 0; i < count; ++i) {
            const Vec3 dir = Random::OnUnitSphere();
            // The folded and lifted y sends every ball upwards. It also lengthens the vector, so
            // the balls start at about 1.12 times the given speed when thrown sideways and at 1.5
            // times when thrown straight up.
            HarborSheetPuff::Spawn(p, size * 1.5f, c, life, 1.5f, Vec3(dir.x, std::abs(dir.y) + 0.5f, dir.z) * speed);
        }
    };
    HarborModelServices::smoke = [](Vec3 p, int count, Color c, float size, float life, float spread) {
        for (int i = 0; i < count; ++i) {
            const Vec3 jitter = Random::InsideUnitSphere() * spread;
            // A glow of 0 makes Spawn leave the emission colour alone, so smoke is lit only by the
            // scene.
            HarborSheetPuff::Spawn(p + jitter, size * 0.6f, c, life, 0, Vec3(0, 0.45f, 0));
        }
    };
}
}  // namespace

void HarborModelSheet::Register() {
    World::RegisterScene(Name, [] { Build(); });
}

bool HarborModelSheet::Busy() {
    // The clock wraps every 8 + 4 = 12 seconds. At 19 seconds the remainder is 7, so the buildings
    // work; at 21 it is 9, so they rest. Nothing is stored, so all buildings that ask in the same
    // frame get the same answer.
    return Math::Repeat(Time::Now(), BusySeconds + IdleSeconds) < BusySeconds;
}

void HarborModelSheet::Build() {
    // The templates and the effect slots have to be ready before OnStart fills the yard, since
    // Props makes the old beacon from a template.
    HarborModelTemplates::Register();
    WireEffects();
    SceneObject& eye = World::CreateObject("MainCamera");
    Camera& camera = eye.AddComponent<Camera>();
    // Without perspective the back row is drawn at the same scale as the front one. CameraDistance
    // therefore does not change the size of anything; it only has to keep the yard between the
    // clip planes.
    camera.orthographic = true;
    camera.farClip = 200;
    SceneObject& light = World::CreateObject("Sun");
    light.SetEuler(Vec3(50, -30, 0));
    Light& sun = light.AddComponent<Light>(Light::Type::Directional);
    RenderSettings::Current().sun = sun;
    RenderSettings::Current().shadowDistance = 60;

    auto& sheet = World::CreateObject("Sheet").AddComponent<HarborModelSheet>();
    // OnStart reads both handles, so it has to run after Build has set them.
    sheet.camera = camera;
    sheet.sun = sun;
}

// The yard is laid out once the screen's shape is known: an upright phone takes fewer columns.
void HarborModelSheet::Populate() {
    const Camera* cam = camera.Get();
    // With no camera, or before the aspect is known, the screen counts as square, which selects
    // the wide layout.
    const float aspect = cam != nullptr && cam->Aspect() > 0 ? cam->Aspect() : 1.0f;
    sheetLayout.columns = aspect < 1 ? TallColumns : WideColumns;
    // Rounds up so that a part-filled last row counts: 29 shapes make (29 + 7) / 8 = 4 rows in the
    // wide layout and (29 + 3) / 4 = 8 in the tall one.
    const int rows = (HarborShapeCount + sheetLayout.columns - 1) / sheetLayout.columns;
    sheetLayout.width = static_cast<float>(sheetLayout.columns) * CellWidth;
    const float propsZ = CellDepth * 0.9f;
    // Props and people stand in front of row 0, at z = 2.25 and z = 4.85, on the camera's side of
    // the buildings.
    const float peopleZ = propsZ + 2.6f;
    sheetLayout.depth = static_cast<float>(rows) * CellDepth + peopleZ;

    // Every model is a child of the yard, so destroying this one object clears the old layout
    // before the next is built.
    if (SceneObject* old = yard.Get()) World::Destroy(*old);
    SceneObject& yardRoot = World::CreateObject("Yard");
    yard = yardRoot;
    // This is the middle of the sand, not of the models. With four rows it is (4.85 + 4.4 - 7.5) /
    // 2 = 0.875, and the box reaches from -10.35 to 12.1. With eight rows only the back edge
    // moves; the front stays at 12.1.
    const float centreZ = (peopleZ + 4.4f - static_cast<float>(rows - 1) * CellDepth) / 2;
    HV::Box(yardRoot, Vec3(0, -0.5f, centreZ), Vec3(sheetLayout.width + 1.6f, 1, sheetLayout.depth + 7.6f), Sand)
        .GetComponent<MeshRenderer>()
        ->SetColor("_SideColor", SandSide);
    // The sea's top lies at -0.7 + 0.1 = -0.6 and the sand's at 0, so the yard rises out of the
    // water and the two faces never share a plane.
    HV::Box(yardRoot, Vec3(0, -0.7f, centreZ), Vec3(200, 0.2f, 200), SeaColor, 0, HV::Kind::Cube, 0);
    Buildings(yardRoot, sheetLayout.columns, buildings);
    oldBeacon = Props(yardRoot, propsZ, sheetLayout.width);
    People(yardRoot, Vec3(sheetLayout.width / 2 - 3.2f, 0, peopleZ));
}

void HarborModelSheet::OnStart() {
    Populate();
    Frame();
    Apply();
}

// Frames the whole yard in the camera, whatever the screen's shape.
void HarborModelSheet::Frame() {
    Camera* cam = camera.Get();
    if (cam == nullptr) return;
    const float aspect = cam->Aspect() > 0 ? cam->Aspect() : 1.0f;
    lastAspect = aspect;
    const int rows = (HarborShapeCount + sheetLayout.columns - 1) / sheetLayout.columns;
    const float back = -static_cast<float>(rows - 1) * CellDepth - 1.2f;
    // Taking the rows back out of the depth leaves the people's z of 4.85, so the front edge is
    // 7.65. The tall layout adds 1.6, because its ship lies that much further out.
    const float front = sheetLayout.depth - static_cast<float>(rows) * CellDepth + 2.8f +
                        (sheetLayout.columns == TallColumns ? NarrowShipZ - WideShipZ : 0.0f);
    const Vec3 target(0, 0.5f, (back + front) / 2);
    const float pitch = CameraPitch * Math::Deg2Rad;
    // Ground seen at a slant shrinks by the sine of the pitch, while upright things show by its
    // cosine; the 2.0 leaves room for their height. In the wide layout this is 16.35 * 0.669 +
    // 1.49, about 12.4.
    const float seenDepth = (front - back) * std::sin(pitch) + 2.0f * std::cos(pitch);
    // Half the view's height must cover both the depth and, divided by the aspect, the width. The
    // wide layout needs 6.2 for its depth and, at 16:9, 4.6 for its width, so depth decides; below
    // an aspect of about 1.3 the width takes over.
    cam->orthographicSize = FramePadding * std::max(seenDepth / 2, (sheetLayout.width + 1.0f) / (2 * aspect));
    SceneObject& eye = cam->Owner();
    // The camera stands on the +z side and looks back towards -z, which is why +x is on the
    // screen's left throughout this code.
    eye.SetPosition(target + Vec3(0, std::sin(pitch), std::cos(pitch)) * CameraDistance);
    eye.LookAt(target);
}

void HarborModelSheet::OnUpdate() {
    if (Input::KeyDown("N")) {
        night = !night;
        Apply();
    }
    // Only crossing an aspect of 1 rebuilds the yard, which makes all models anew. Other changes
    // just move the camera, and those up to 0.01 are ignored.
    if (Camera* cam = camera.Get(); cam != nullptr && std::abs(cam->Aspect() - lastAspect) > 0.01f) {
        // The screen's final size may arrive after the first frame; an upright one wants the narrow layout.
        if ((cam->Aspect() < 1) != (sheetLayout.columns == TallColumns)) Populate();
        Frame();
    }
    // The avatar walks a loop, as if the player held the stick round.
    const float a = Time::Now() / WalkLap * 2 * Math::Pi;
    // The push has a constant length and turns once in 9 seconds, so the path bends evenly and
    // closes on itself. A quarter lap in, at 2.25 seconds, it is (-0.18, 0).
    HarborPlayer::Joystick = Vec2(-std::sin(a), std::cos(a)) * WalkPush;
}

// Each building's name on the ground in front of it, so a shot can be read without a key.
void HarborModelSheet::OnGui() {
    const Camera* cam = camera.Get();
    if (cam == nullptr) return;
    GuiStyle style;
    style.fontSize = LabelFontSize;
    style.alignment = TextAnchor::MiddleCenter;
    style.normal.textColor = night ? Math::Rgb(230, 226, 210) : Math::Rgb(70, 52, 40);
    // Both label coordinates are divided by this, so a value of zero is replaced by 1.
    const float ppu = Gui::PixelsPerUnit() > 0 ? Gui::PixelsPerUnit() : 1.0f;
    const float screenPixels = Gui::ScreenHeight() * ppu;
    auto label = [&](const SceneObject& root, const char* text) {
        const Vec3 screen = cam->WorldToScreenPoint(root.Position() + Vec3(0, 0, LabelAhead));
        const float x = screen.x / ppu;
        // Camera pixels count up from the bottom and GUI units count down from the top. With 2
        // pixels per unit and 2000 pixels of height, a point at 1500 lands at (2000 - 1500) / 2 =
        // 250.
        const float y = (screenPixels - screen.y) / ppu;
        Gui::Label(Rect{x - LabelWidth / 2, y - LabelHeight / 2, LabelWidth, LabelHeight}, text, style);
    };
    // The loop stops at the shorter of the two lists, and a handle whose model is gone is passed
    // over.
    for (std::size_t i = 0; i < buildings.size() && i < ShapeLabels.size(); ++i)
        if (const SceneObject* root = buildings[i].Get()) label(*root, ShapeLabels[i]);
    if (const SceneObject* beacon = oldBeacon.Get()) label(*beacon, "旧灯塔");
}

void HarborModelSheet::Apply() {
    (night ? Night : Day).Apply(camera.Get(), sun.Get());
}
