/*
 * Builds the model sheet in two steps. BuildSheet creates the camera, the sun and the board, and
 * leaves the placing to a callback that the board runs once the screen's size is known. LayOut
 * then takes the exhibits from Groups, wraps them into rows, calls their build functions at their
 * spots and adds the ground. Those functions also fill the board's captions and night lights.
 * FrameField aims the camera from the captions, so it has to come last.
 */
#include "scene/model_sheet_scene.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "island/buildings/building_definition.h"
#include "presentation/models/beacon_model.h"
#include "presentation/models/building_animator.h"
#include "presentation/models/building_part_animator.h"
#include "presentation/models/building_templates.h"
#include "presentation/models/building_visual_factory.h"
#include "presentation/models/chest_model.h"
#include "presentation/models/model_kit.h"
#include "presentation/models/model_library.h"
#include "presentation/models/model_template.h"
#include "presentation/models/monster_model.h"
#include "presentation/models/production_pile.h"
#include "scene/model_sheet_board.h"
#include "scene/sheet_building.h"
#include "scene/sheet_chest.h"
#include "scene/sheet_monster.h"
#include "scene/sheet_turret.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float HexSize = 0.8f;
constexpr float CameraPitch = 42;
constexpr float FieldOfView = 34;
constexpr float LandscapeRowWidth = 16;
constexpr float PortraitRowWidth = 9;
constexpr float RowGap = 0.5f;
constexpr float CaptionRoom = 0.45f;
constexpr float FootRoom = 0.6f;
constexpr float ScreenMargin = 0.03f;
// Shifting the aim point changes which distance fits, so the search for the distance is repeated.
constexpr int FramePasses = 3;
constexpr float MinDistance = 4;
constexpr float MaxDistance = 400;
// The distance grows by 3 percent a step, so going from 4 to 400 takes about 156 steps at most.
constexpr float DistanceStep = 1.03f;

const Color Ground{0.6f, 0.72f, 0.5f, 1};
const Color GroundEdge{0.78f, 0.7f, 0.54f, 1};
const Color Sea{0.5f, 0.72f, 0.84f, 1};
const Color EyeColor{1, 0.95f, 0.7f, 1};
const Color EyeGlow{2.4f, 2, 0.9f, 1};

// The output is copied to the status in either case, but a pile of goods is built just for entries
// that produce.
struct BuildingEntry {
    const char* id;
    const char* name;
    BuildingShape shape;
    bool producing;
    ResourceType output;
};

constexpr BuildingEntry Economy[] = {
    {"bld_lumbermill", "伐木场", BuildingShape::Lumbermill, true, ResourceType::Wood},
    {"bld_quarry", "采石场", BuildingShape::Quarry, true, ResourceType::Stone},
    {"bld_fishery", "渔场", BuildingShape::Fishery, true, ResourceType::Food},
    {"bld_house", "住屋", BuildingShape::House, false, ResourceType::Wood},
};

// Groups loops over exactly eight towers, four economy buildings and five monsters, so a new entry
// also needs its loop's bound raised. The tables have static storage, which lets the build
// functions keep references to their entries.
constexpr BuildingEntry Towers[] = {
    {"twr_crossbow", "弩塔", BuildingShape::Crossbow, false, ResourceType::Wood},
    {"twr_brazier", "火盆塔", BuildingShape::Brazier, false, ResourceType::Wood},
    {"twr_fogbell", "雾钟塔", BuildingShape::Bell, false, ResourceType::Wood},
    {"twr_harpoon", "捕鲸叉炮", BuildingShape::Harpoon, false, ResourceType::Wood},
    {"twr_lens", "透镜塔", BuildingShape::Lens, false, ResourceType::Wood},
    {"twr_catapult", "投石机", BuildingShape::Catapult, false, ResourceType::Wood},
    {"twr_windmill", "驱雾风车", BuildingShape::Windmill, false, ResourceType::Wood},
    {"twr_flare", "照明弹炮", BuildingShape::Flare, false, ResourceType::Wood},
};

// The scale sizes the pose and also lifts the caption; the speed goes into the pose as its moving
// speed.
struct MonsterEntry {
    const char* name;
    int shape;
    Color color;
    MonsterGait gait;
    float scale;
    float speed;
};

const MonsterEntry Monsters[] = {
    {"雾影", MonsterModel::Wisp, {0.72f, 0.78f, 0.92f, 0.85f}, MonsterGait::Float, 1, 1.1f},
    {"潮尸", MonsterModel::Drowned, {0.42f, 0.58f, 0.55f, 1}, MonsterGait::Shamble, 1.1f, 0.8f},
    {"熄灯者", MonsterModel::Snuffer, {0.3f, 0.26f, 0.38f, 1}, MonsterGait::Gallop, 0.95f, 1.6f},
    {"灯蛾", MonsterModel::Moth, {0.86f, 0.8f, 0.55f, 1}, MonsterGait::Flutter, 0.8f, 1.3f},
    {"礁甲蟹", MonsterModel::Crab, {0.78f, 0.45f, 0.36f, 1}, MonsterGait::Scuttle, 1.2f, 0.7f},
};

/// One model on the sheet: how wide a place it takes, how high its caption floats, and how it is built at
/// a spot.
struct Exhibit {
    // The width of the place along the row, in world units; LayOut adds these up to decide when a
    // row is full.
    float width;
    /// Room from the row behind: tall models need more, or they hide it.
    float depth;
    float height;
    std::string caption;
    // Called once by LayOut with the centre of the exhibit's place. It must add a caption to the
    // board, or FrameField won't take the model into account.
    std::function<SceneObject&(Vec3)> build;
};

/// What a building's tile does in play: each renderer is drawn in its part's colour.
void TintParts(const ModelParts& parts) {
    // Parts whose renderer is gone are skipped.
    for (const ModelPart& p : parts)
        if (MeshRenderer* r = p.renderer.Get()) r->SetColor("_BaseColor", p.color);
}

// Fills in the fields that the table provides and leaves the others at their defaults.
BuildingDefinition DefinitionOf(const BuildingEntry& e) {
    BuildingDefinition def;
    def.id = e.id;
    def.displayName = e.name;
    def.graybox = e.shape;
    def.model = BuildingTemplates::PathOf(e.id);
    def.produces = e.producing;
    def.output = e.output;
    return def;
}

// Builds the visual first, then hangs the status, the animators and the pile on its root. The
// status stands in for a real building: the animators and the pile get a pointer to it, so it is
// set up before them.
SceneObject& PlaceBuilding(const BuildingEntry& e, Vec3 at, float offset, ModelSheetBoard& board, bool tower) {
    const BuildingDefinition def = DefinitionOf(e);
    ModelParts parts;
    SceneObject& root = BuildingVisualFactory::Create(def, nullptr, nullptr, parts);
    root.SetPosition(at);
    root.SetEuler({0, 200, 0});
    auto& status = root.AddComponent<SheetBuilding>();
    status.producing = e.producing;
    status.output = e.output;
    status.offset = offset;
    auto& animator = root.AddComponent<BuildingAnimator>();
    animator.Init(&status);
    // Status and animator point at each other; both sit on the same root.
    status.animator = &animator;
    if (e.producing) status.pile = &ProductionPile::Create(status, nullptr, HexSize, parts);
    BuildingPartAnimator::AttachAll(&status);
    if (tower) root.AddComponent<SheetTurret>().animator = &animator;
    // Comes after the pile has been given the same list, so that parts added there are coloured
    // too.
    TintParts(parts);
    if (def.id == std::string("twr_brazier")) {
        auto& glow = root.CreateChild("NightGlow").AddComponent<Light>(Light::Type::Point);
        glow.Owner().SetLocalPosition({0, 1.2f, 0});
        glow.color = Color(1, 0.6f, 0.3f, 1);
        glow.intensity = 2.2f;
        glow.range = 3;
        // The board switches this light on by night and off by day, so the glow needs no code of
        // its own.
        board.nightLights.emplace_back(&glow);
    }
    // The height is read from the animator after Init, so the caption follows the size of the
    // model.
    board.captions.push_back({&root, e.name, animator.Height()});
    return root;
}

// Serves plain, elite and boss monsters alike. The size multiplier and the elite flag go to the
// look, while the entry gives the shape, the colour, the gait and the base scale.
SceneObject& PlaceMonster(const MonsterEntry& e, Vec3 at, float sizeMul, bool elite, int index,
                          const std::shared_ptr<Material>& body, const std::shared_ptr<Material>& glow,
                          ModelSheetBoard& board) {
    SceneObject& root = World::CreateObject(e.name);
    root.SetPosition(at);
    root.SetEuler({0, 180, 0});
    auto& monster = root.AddComponent<SheetMonster>();
    ModelParts parts;
    SceneObject& visual = MonsterModel::CreateVisual("", e.shape, e.color, body, glow, parts, &root);
    // The parts are moved into the look, so the local list must not be used after this.
    monster.look.Bind(visual, std::move(parts));
    monster.look.sizeMul = sizeMul;
    monster.look.elite = elite;
    monster.pose.gait = e.gait;
    monster.pose.moving = true;
    monster.pose.moveSpeed = e.speed;
    monster.pose.scale = e.scale;
    // Neighbours start at different phases: the first at 0 and the fifth at 2.8, so they don't
    // move in step.
    monster.phase = 0.7f * static_cast<float>(index);
    const bool airborne = e.gait == MonsterGait::Float || e.gait == MonsterGait::Flutter;
    std::string text = e.name;
    // Size decides on the boss suffix before the elite flag is looked at, so a name gets one
    // suffix at most.
    if (sizeMul >= MonsterLook::BossSize)
        text += "首领";
    else if (elite)
        text += "精英";
    // The caption rises with the size. At a multiplier of 1 the crab's floats at 1.1 * 1.2 = 1.32
    // and the moth's, as a flier, at 0.95 * 0.8 = 0.76.
    board.captions.push_back({&root, text, (airborne ? 0.95f : 1.1f) * e.scale * sizeMul});
    return root;
}

// Describes the exhibits without building them; the models appear when LayOut calls the build
// functions. The two monster materials are captured as shared pointers, so they outlive this call,
// while the board is captured by reference and must live until the layout is done.
std::vector<std::vector<Exhibit>> Groups(ModelSheetBoard& board) {
    auto body = std::make_shared<Material>("Corvane/StylizedLit", "MonsterBody");
    body->SetFloat("_OutlineWidth", ModelKit::OutlineWidth);
    auto glow = ModelKit::Glowing(EyeColor, EyeGlow);

    std::vector<std::vector<Exhibit>> groups;
    // Despite its name this group ends up farthest from the camera, since the first group becomes
    // the back row.
    std::vector<Exhibit> front;
    front.push_back({2.4f, 2.4f, BeaconModel::Height, "灯塔", [&board](Vec3 at) -> SceneObject& {
                         // Needs the beacon's template to be registered by now and to hold a child
                         // named Lamp, which carries the light.
                         SceneObject& beacon = ModelTemplate::Find(BeaconModel::Path)->Instantiate();
                         beacon.SetPosition(at);
                         auto& lamp = beacon.Find("Lamp")->AddComponent<Light>(Light::Type::Point);
                         lamp.color = Color(1, 0.86f, 0.55f, 1);
                         lamp.intensity = 3;
                         lamp.range = 7;
                         board.nightLights.emplace_back(&lamp);
                         board.captions.push_back({&beacon, "灯塔", BeaconModel::Height});
                         return beacon;
                     }});
    front.push_back({1.8f, 1.8f, 0.7f, "宝箱", [&board](Vec3 at) -> SceneObject& {
                         SceneObject& holder = World::CreateObject("Chest");
                         holder.SetPosition(at);
                         holder.AddComponent<SheetChest>().lid = ChestModel::TryBuild(holder, 1.4f);
                         board.captions.push_back({&holder, "宝箱", 0.75f});
                         return holder;
                     }});
    front.push_back({1.4f, 1.4f, 0.5f, "灯油", [&board](Vec3 at) -> SceneObject& {
                         SceneObject& stand = World::CreateObject("OilStand");
                         stand.SetPosition(at);
                         ModelKit::Cube(stand, {0, 0.03f, 0}, {0.5f, 0.06f, 0.5f}, {0.56f, 0.55f, 0.55f, 1});
                         // The stand has a status and a pile but no animator. Its parts list
                         // starts out empty, so the tint concerns just what the pile puts there.
                         auto& status = stand.AddComponent<SheetBuilding>();
                         status.producing = true;
                         status.output = ResourceType::Oil;
                         status.interval = 4;
                         ModelParts parts;
                         status.pile = &ProductionPile::Create(status, nullptr, HexSize, parts);
                         TintParts(parts);
                         board.captions.push_back({&stand, "灯油", 0.5f});
                         return stand;
                     }});
    groups.push_back(std::move(front));

    const float bossSize = MonsterLook::BossSize;
    std::vector<Exhibit> bosses;
    // The counter is captured by value because it is gone when the function runs; the entry is
    // captured by reference because it lives in the static table.
    for (int i = 0; i < 5; ++i) {
        const MonsterEntry& e = Monsters[i];
        bosses.push_back({2.9f, 3.8f, 0, std::string(e.name) + "首领",
                          [&e, i, body, glow, bossSize, &board](Vec3 at) -> SceneObject& {
                              return PlaceMonster(e, at, bossSize, false, i, body, glow, board);
                          }});
    }
    groups.push_back(std::move(bosses));

    std::vector<Exhibit> towers;
    for (int i = 0; i < 8; ++i) {
        const BuildingEntry& e = Towers[i];
        towers.push_back({1.9f, 1.9f, 0, e.name, [&e, i, &board](Vec3 at) -> SceneObject& {
                              // The offset grows by 0.6 from tower to tower, from 0 for the first
                              // to 4.2 for the eighth.
                              return PlaceBuilding(e, at, 0.6f * static_cast<float>(i), board, true);
                          }});
    }
    groups.push_back(std::move(towers));

    std::vector<Exhibit> economy;
    for (int i = 0; i < 4; ++i) {
        const BuildingEntry& e = Economy[i];
        economy.push_back({2.1f, 2.1f, 0, e.name, [&e, i, &board](Vec3 at) -> SceneObject& {
                               return PlaceBuilding(e, at, 1.3f * static_cast<float>(i), board, false);
                           }});
    }
    groups.push_back(std::move(economy));

    // Elites come first, so the larger monsters stand behind the plain ones and don't hide them.
    for (bool elite : {true, false}) {
        std::vector<Exhibit> row;
        for (int i = 0; i < 5; ++i) {
            const MonsterEntry& e = Monsters[i];
            const float size = elite ? MonsterLook::EliteSize : 1.0f;
            row.push_back({elite ? 1.8f : 1.5f, elite ? 1.9f : 1.6f, 0, std::string(e.name) + (elite ? "精英" : ""),
                           [&e, i, body, glow, size, elite, &board](Vec3 at) -> SceneObject& {
                               return PlaceMonster(e, at, size, elite, i, body, glow, board);
                           }});
        }
        groups.push_back(std::move(row));
    }
    return groups;
}

/// Moves the camera back along its view until every model and caption fits with a margin, then slides it
/// so the field sits in the middle of the screen.
void FrameField(Camera& camera, const ModelSheetBoard& board) {
    // Each caption whose anchor still exists gives five points: one above its text and four around
    // the model's foot. These points stand for the model in the steps below, so its real mesh is
    // not measured.
    std::vector<Vec3> points;
    for (const ModelSheetBoard::Caption& c : board.captions) {
        const SceneObject* anchor = c.anchor.Get();
        if (anchor == nullptr) continue;
        const Vec3 p = anchor->Position();
        points.push_back(p + Vec3(0, c.height + CaptionRoom, 0));
        for (float dx : {-FootRoom, FootRoom})
            for (float dz : {-FootRoom, FootRoom}) points.push_back(p + Vec3(dx, 0, dz));
    }
    // Without points there is no centre to divide for, and the camera stays as it was.
    if (points.empty()) return;
    Vec3 centre(0);
    for (const Vec3& p : points) centre += p;
    centre /= static_cast<float>(points.size());

    SceneObject& rig = camera.Owner();
    rig.SetEuler({CameraPitch, 0, 0});
    const float width = static_cast<float>(camera.PixelWidth());
    const float height = static_cast<float>(camera.PixelHeight());
    // Tells whether the points lie in front of the camera and inside the margins. Screen y grows
    // upwards, so the wider margin of 2.5 is at the top, where the title stands. On 1920 by 1080
    // the margin is 32.4 pixels, and 81 at the top.
    const auto fits = [&](float margin) {
        for (const Vec3& p : points) {
            const Vec3 s = camera.WorldToScreenPoint(p);
            if (s.z <= 0 || s.x < margin || s.x > width - margin || s.y < margin || s.y > height - 2.5f * margin)
                return false;
        }
        return true;
    };
    const float margin = ScreenMargin * std::min(width, height);
    for (int pass = 0; pass < FramePasses; ++pass) {
        // Each pass starts near again, because a better aim point may allow a closer view than the
        // pass before.
        float distance = MinDistance;
        rig.SetPosition(centre - rig.Forward() * distance);
        // The upper bound ends the search even if the points never fit, for instance on a tiny
        // screen.
        while (!fits(margin) && distance < MaxDistance) {
            distance *= DistanceStep;
            rig.SetPosition(centre - rig.Forward() * distance);
        }
        // Balance the empty space above and below by moving the aim point up or down the screen.
        float low = height;
        float high = 0;
        for (const Vec3& p : points) {
            const float y = camera.WorldToScreenPoint(p).y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        // The offset is a share of the screen's height. With points from 200 to 700 on a height of
        // 1080 the middle is 450 and the offset -0.083, so the aim point moves down and the field
        // moves up in the view.
        const float off = ((low + high) / 2 - height / 2) / height;
        centre += rig.Up() * (off * distance * 0.6f);
    }
    // Raised when below 200 and never lowered, so a camera that already sees farther keeps its
    // range.
    camera.farClip = std::max(camera.farClip, 200.0f);
}

// Declared ahead because the callback in BuildSheet calls it before its definition.
void LayOut(Camera& camera, ModelSheetBoard& board);

void BuildSheet() {
    // Done before the layout callback can run, as the build functions look models up by then.
    ModelLibrary::Register();

    SceneObject& cameraObject = World::CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = FieldOfView;
    SceneObject& sunObject = World::CreateObject("Sun");
    auto& sun = sunObject.AddComponent<Light>(Light::Type::Directional);
    auto& board = World::CreateObject("Board").AddComponent<ModelSheetBoard>();
    board.camera = &camera;
    board.sun = &sun;
    // The screen's size is known once the host has run a frame, and the layout depends on its shape.
    board.layout = [&camera, &board] { LayOut(camera, board); };
}

void LayOut(Camera& camera, ModelSheetBoard& board) {

    const float aspect = std::max(camera.Aspect(), 0.3f);
    const bool portrait = aspect < 1;
    const float rowWidth = portrait ? PortraitRowWidth : LandscapeRowWidth;

    // Rows run from the back to the front, each group starting a row of its own and wrapping when full.
    std::vector<std::vector<Exhibit>> rows;
    // The groups are a temporary that lives until the loop ends, so the exhibits can be moved out
    // of it into the rows.
    for (std::vector<Exhibit>& group : Groups(board)) {
        rows.emplace_back();
        float used = 0;
        for (Exhibit& e : group) {
            // An exhibit wider than the row still gets a place, since an empty row takes it
            // without wrapping. The eight towers need 15.2 and fit the landscape row of 16; in
            // portrait, with a width of 9, four take 7.6 and the fifth wraps.
            if (used + e.width > rowWidth && !rows.back().empty()) {
                rows.emplace_back();
                used = 0;
            }
            used += e.width;
            rows.back().push_back(std::move(e));
        }
    }
    float depth = 0;
    std::vector<float> rowZ(rows.size(), 0.0f);
    // Walks from the last row, which lies nearest the camera at z = 0, to the first. The index is
    // tested before it is lowered, so the unsigned counter stops at zero. The last row, 1.6 deep,
    // is centred at 0.8; the next begins at 2.1 after the gap and, being 1.9 deep, is centred at
    // 3.05.
    for (std::size_t r = rows.size(); r-- > 0;) {
        float deepest = 0;
        for (const Exhibit& e : rows[r]) deepest = std::max(deepest, e.depth);
        rowZ[r] = depth + deepest / 2;
        depth += deepest + RowGap;
    }
    float widest = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        float total = 0;
        for (const Exhibit& e : rows[r]) total += e.width;
        widest = std::max(widest, total);
        // Centres the row on x = 0. Four economy buildings of 2.1 take 8.4, so the row starts at
        // -4.2 and the first one stands at -3.15.
        float x = -total / 2;
        for (Exhibit& e : rows[r]) {
            e.build({x + e.width / 2, 0, rowZ[r]});
            x += e.width;
        }
    }

    SceneObject& ground = World::CreateObject("Ground");
    // The slab's top lies at y = 0, where the models stand. The edge below reaches 0.15 farther
    // out on each side with its top at -0.15, and the sea's top lies at -0.4, so the rim shows
    // above the water.
    ModelKit::Cube(ground, {0, -0.1f, depth / 2}, {widest + 1.2f, 0.2f, depth + 1.2f}, Ground);
    ModelKit::Cube(ground, {0, -0.3f, depth / 2}, {widest + 1.5f, 0.3f, depth + 1.5f}, GroundEdge);
    ModelKit::Cube(ground, {0, -0.5f, depth / 2}, {widest * 3 + 40, 0.2f, depth * 3 + 40}, Sea);

    FrameField(camera, board);
}

}  // namespace

void ModelSheetScene::Register() {
    World::RegisterScene(Name, BuildSheet);
}
