/*
 * Makes the harbor's model catalogue out of recipes: Make stores one function per building shape,
 * and no scene object exists until a recipe is called with a root. Most recipes lay down the
 * shape's diorama and then add parts of their own. Part names such as "Anim_Plunge_Y_40" are
 * working data, because HarborPartAnimator::AttachAll reads the motion, axis and number from them,
 * and the effect from an "Fx_" name. A part's local pose at that moment becomes its rest pose, so
 * parts must be placed and named before the animators are attached.
 */
#include "harbor_ui/models/harbor_model_templates.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "harbor_ui/actors/pen_animal.h"
#include "harbor_ui/models/harbor_animator.h"
#include "harbor_ui/models/harbor_model_catalog.h"
#include "harbor_ui/models/harbor_model_services.h"
#include "harbor_ui/models/harbor_visuals.h"

#include <array>
#include <cmath>
#include <functional>

namespace {
using HV = HarborVisuals;
using Kind = HarborVisuals::Kind;

// Alpha is fixed at 1, so every colour made here is opaque.
constexpr Color C(float r, float g, float b) {
    return Color(r, g, b, 1);
}

constexpr float ThinOutline = 1.4f;
const Color Cloth = C(0.96f, 0.93f, 0.86f);
const Color Iron = C(0.34f, 0.33f, 0.36f);
const Color Water = C(0.62f, 0.82f, 0.94f);

// A part that only marks where an effect comes from: an empty object.
void Emitter(SceneObject& root, std::string name, Vec3 at) {
    // The place is local to the root, while the emitter asks for the object's position each time
    // it fires, so the effect follows a building that is moved.
    root.CreateChild(std::move(name)).SetLocalPosition(at);
}

// Renames a part and returns it, so that a call can wrap HV::Box in place. The name has to be set
// before AttachAll walks the model, since it is read only then.
SceneObject& Named(SceneObject& part, std::string name) {
    part.SetName(std::move(name));
    return part;
}

void SugarMill(SceneObject& root) {
    HV::BuildDiorama(HarborShape::SugarMill, root);
    // The sails turn about the hub, which faces the front.
    SceneObject& hub = root.CreateChild("Anim_Spin_Z_90");
    // The hub's origin is the pivot, so the bars under it are centred on zero and turn as one. At
    // 90 degrees a second a full turn takes four seconds.
    hub.SetLocalPosition(Vec3(-0.5f, 0.88f, 0.08f));
    HV::Box(hub, Vec3(0), Vec3(0.08f, 0.08f, 0.06f), HV::Wood);
    // Two crossed bars make the four sails.
    for (float turn : {45.0f, 135.0f})
        HV::Box(hub, Vec3(0), Vec3(0.16f, 0.8f, 0.02f), Cloth, 0, Kind::Cube, ThinOutline)
            .SetLocalRotation(Math::AngleAxis(turn, Vec3(0, 0, 1)));
    Emitter(root, "Fx_Steam", Vec3(0.3f, 1.02f, 0));
}

void Weaver(SceneObject& root) {
    HV::BuildDiorama(HarborShape::Weaver, root);
    HV::Box(root, Vec3(0.48f, 0.44f, 0.34f), Vec3(0.34f, 0.03f, 0.03f), HV::Wood);
    // The pose given here is one end of the stroke, as a shuttle's offset is never negative. With
    // a cube mesh one unit wide the part's diagonal is about 0.098, and 160 percent of that
    // carries it from x 0.36 to about 0.52, along the bar above.
    Named(HV::Box(root, Vec3(0.36f, 0.3f, 0.35f), Vec3(0.08f, 0.04f, 0.04f), HV::Wood), "Anim_Shuttle_X_160");
}

void OilWorks(SceneObject& root) {
    HV::BuildDiorama(HarborShape::OilWorks, root);
    HV::Box(root, Vec3(0.32f, 0.86f, -0.1f), Vec3(0.08f, 0.12f, 0.08f), Iron);
    // A plunge only ever lifts the part from its rest pose, by up to 40 percent of its size, so
    // this height is the bottom of the stroke. A lower rest pose would sink the head into the post
    // beneath it.
    Named(HV::Box(root, Vec3(0.32f, 0.98f, -0.1f), Vec3(0.12f, 0.14f, 0.12f), Iron, 0, Kind::Cylinder),
          "Anim_Plunge_Y_40");
    Emitter(root, "Fx_Droplets", Vec3(0.31f, 0.34f, 0.42f));
}

void Smelter(SceneObject& root) {
    HV::BuildDiorama(HarborShape::Smelter, root);
    // Smoke and forge both count as working effects, so an idle smelter shows neither.
    Emitter(root, "Fx_Smoke", Vec3(0.28f, 1.4f, -0.2f));
    Emitter(root, "Fx_Forge", Vec3(0, 0.2f, 0.28f));
}

void Toolsmith(SceneObject& root) {
    HV::BuildDiorama(HarborShape::Toolsmith, root);
    HV::Box(root, Vec3(-0.3f, 0.08f, 0.4f), Vec3(0.1f, 0.16f, 0.1f), HV::Wood);
    // Only underscores split a name, so the number may hold a decimal point: this part tilts by up
    // to 1.5 degrees. Shake rocks about both x and z whatever the axis letter says, but the letter
    // must still be there, because the number is read from the fourth piece.
    Named(HV::Box(root, Vec3(-0.3f, 0.2f, 0.4f), Vec3(0.22f, 0.08f, 0.12f), Iron), "Anim_Shake_X_1.5");
    Emitter(root, "Fx_Sparks", Vec3(-0.3f, 0.26f, 0.4f));
    Emitter(root, "Fx_Smoke", Vec3(0.28f, 1.4f, -0.2f));
}

void Goldsmith(SceneObject& root) {
    HV::BuildDiorama(HarborShape::Goldsmith, root);
    HV::Box(root, Vec3(0.3f, 0.1f, 0.38f), Vec3(0.16f, 0.2f, 0.16f), HV::Wood);
    HV::Box(root, Vec3(0.3f, 0.23f, 0.38f), Vec3(0.1f, 0.06f, 0.06f), C(1, 0.85f, 0.30f), 20);
    // Glints go on while the building is idle; the forge glow below stops with the work.
    Emitter(root, "Fx_Glints", Vec3(0.3f, 0.3f, 0.38f));
    Emitter(root, "Fx_Forge", Vec3(0, 0.2f, 0.28f));
}

void Kiln(SceneObject& root) {
    HV::BuildDiorama(HarborShape::Kiln, root);
    Emitter(root, "Fx_Smoke", Vec3(0.28f, 1.4f, -0.2f));
    Emitter(root, "Fx_Forge", Vec3(0, 0.2f, 0.28f));
}

void Bakery(SceneObject& root) {
    HV::BuildDiorama(HarborShape::Bakery, root);
    Emitter(root, "Fx_Smoke", Vec3(0.24f, 1.08f, 0));
    Emitter(root, "Fx_Forge", Vec3(-0.45f, 0.22f, 0.46f));
}

void Creamery(SceneObject& root) {
    HV::BuildDiorama(HarborShape::Creamery, root);
    HV::Box(root, Vec3(0.5f, 0.15f, 0.32f), Vec3(0.16f, 0.15f, 0.16f), C(0.82f, 0.62f, 0.30f), 0, Kind::Cylinder);
    // Only the stick carries the motion name. The tub is a separate part under the root and so
    // stays still.
    Named(HV::Box(root, Vec3(0.5f, 0.36f, 0.32f), Vec3(0.03f, 0.1f, 0.03f), HV::Wood, 0, Kind::Cylinder),
          "Anim_Plunge_Y_60");
    Emitter(root, "Fx_Steam", Vec3(0.26f, 1.2f, 0));
}

void Patisserie(SceneObject& root) {
    HV::BuildDiorama(HarborShape::Patisserie, root);
    Emitter(root, "Fx_Steam", Vec3(0.26f, 1.2f, 0));
    // A striped awning over the door that stirs in the breeze.
    SceneObject& awning = root.CreateChild("Anim_Billow_Y_30");
    // Billow scales this empty parent, and the awning under it follows. With 30 percent along y,
    // the thickness of 0.04 runs between 0.028 and 0.052, evenly about the awning's middle.
    awning.SetLocalPosition(Vec3(0, 0.56f, 0.44f));
    HV::Box(awning, Vec3(0), Vec3(0.5f, 0.04f, 0.16f), Cloth, 0, Kind::Cube, ThinOutline);
}

void Tailor(SceneObject& root) {
    HV::BuildDiorama(HarborShape::Tailor, root);
    for (float x : {0.26f, 0.7f}) HV::Box(root, Vec3(x, 0.24f, 0.46f), Vec3(0.03f, 0.48f, 0.03f), HV::Wood);
    HV::Box(root, Vec3(0.48f, 0.47f, 0.46f), Vec3(0.46f, 0.015f, 0.015f), HV::Wood);
    // The stretch is along z, the cloth's thin side: 60 percent takes its depth of 0.02 between
    // 0.008 and 0.032, while its width and height on the line stay the same.
    Named(HV::Box(root, Vec3(0.48f, 0.36f, 0.46f), Vec3(0.36f, 0.2f, 0.02f), C(0.90f, 0.55f, 0.50f)),
          "Anim_Billow_Z_60");
}

void Jeweler(SceneObject& root) {
    HV::BuildDiorama(HarborShape::Jeweler, root);
    // Hover turns the stone 60 degrees a second, one turn in six seconds. The height of its bob
    // comes from the part's size, not from the number in the name.
    Named(HV::Box(root, Vec3(0, 1.45f, 0), Vec3(0.12f), C(0.55f, 0.85f, 0.95f), 45), "Anim_Hover_Y_60");
    Emitter(root, "Fx_Glints", Vec3(0, 1.3f, 0));
}

void Records(SceneObject& root) {
    // This shape starts from a plain cottage rather than from BuildDiorama, so all its other parts
    // are the ones added below.
    HV::Cottage(root, Vec3(0), 0.85f, 0.75f, C(0.86f, 0.82f, 0.90f), C(0.36f, 0.40f, 0.60f), true);
    HV::Box(root, Vec3(0.5f, 0.36f, 0.2f), Vec3(0.04f, 0.72f, 0.04f), HV::Wood);
    HV::Box(root, Vec3(0.5f, 0.7f, 0.3f), Vec3(0.04f, 0.04f, 0.24f), HV::Wood);
    // The sign hangs from the arm and swings about it.
    SceneObject& hinge = root.CreateChild("Anim_Swing_Z_10");
    hinge.SetLocalPosition(Vec3(0.5f, 0.68f, 0.34f));
    // The board's centre lies 0.11 below the hinge and its top edge 0.02 below, so it swings like
    // a hanging sign. Centred on the hinge it would rock about its own middle.
    HV::Box(hinge, Vec3(0, -0.11f, 0), Vec3(0.04f, 0.18f, 0.26f), HV::Wall);
    Emitter(root, "Fx_Lamp", Vec3(0, 0.62f, 0.42f));
}

void Dock(SceneObject& root) {
    HV::BuildDiorama(HarborShape::Dock, root);
    HV::Box(root, Vec3(0.2f, 0.55f, 1.6f), Vec3(0.03f, 0.5f, 0.03f), HV::Wood, 0, Kind::Cylinder);
    // The coral colour is read when the recipe runs, not when the catalogue is made, so a colour
    // set in between still reaches the flag.
    Named(HV::Box(root, Vec3(0.2f, 0.96f, 1.72f), Vec3(0.02f, 0.14f, 0.24f), HarborModelServices::coral),
          "Anim_Flap_Y_25");
    HV::Box(root, Vec3(-0.2f, 0.25f, 1.6f), Vec3(0.03f, 0.4f, 0.03f), HV::Wood);
    // Here the visible lamp is the emitter as well. An "Fx_" name works on any part, not just on
    // an empty one.
    Named(HV::Box(root, Vec3(-0.2f, 0.5f, 1.6f), Vec3(0.08f, 0.1f, 0.08f), C(1, 0.88f, 0.55f)), "Fx_Lamp");
}

void Shipyard(SceneObject& root) {
    HV::BuildDiorama(HarborShape::Shipyard, root);
    SceneObject& hook = root.CreateChild("Anim_Swing_X_14");
    hook.SetLocalPosition(Vec3(0.2f, 0.87f, -0.4f));
    // The rope is 0.3 long and centred 0.15 below the pivot, so its upper end sits on the pivot.
    // The load shares the same parent and swings with it through 14 degrees to either side.
    HV::Box(hook, Vec3(0, -0.15f, 0), Vec3(0.01f, 0.3f, 0.01f), Iron);
    HV::Box(hook, Vec3(0, -0.32f, 0), Vec3(0.1f), HV::Wood);
}

void Garden(SceneObject& root) {
    HV::BuildDiorama(HarborShape::Garden, root);
    HV::Box(root, Vec3(0, 0.36f, 0), Vec3(0.3f, 0.04f, 0.3f), HV::StoneC, 0, Kind::Cylinder);
    // Flow stretches the jet along y by 25 percent either way, so its height of 0.09 pulses
    // between about 0.068 and 0.113.
    Named(HV::Box(root, Vec3(0, 0.46f, 0), Vec3(0.05f, 0.09f, 0.05f), Water, 0, Kind::Cylinder), "Anim_Flow_Y_25");
    Emitter(root, "Fx_Droplets", Vec3(0, 0.55f, 0));
    for (int i = 0; i < 4; ++i) {
        // The flowers stand a quarter turn apart on a circle of radius 0.52, starting at 0.8
        // radians: the first is at about x 0.36, z 0.37.
        const float a = 0.4f + static_cast<float>(i) * Math::Pi / 2 + 0.4f;
        // The stems can share one name, as each part is read by itself. The random phase each
        // animator draws keeps them from swaying in step.
        SceneObject& stem = root.CreateChild("Anim_Sway_Z_8");
        stem.SetLocalPosition(Vec3(0.52f * std::cos(a), 0.06f, 0.52f * std::sin(a)));
        HV::Box(stem, Vec3(0, 0.1f, 0), Vec3(0.02f, 0.1f, 0.02f), HV::Leaf, 0, Kind::Cylinder, 1.0f);
        HV::Box(stem, Vec3(0, 0.21f, 0), Vec3(0.08f), C(0.95f, 0.55f, 0.45f), 0, Kind::Sphere, ThinOutline);
    }
}

void Cane(SceneObject& root) {
    HV::Box(root, Vec3(0, 0.03f, 0), Vec3(1.3f, 0.06f, 1.1f), C(0.50f, 0.40f, 0.28f));
    // Four rows of three stalks, centred on the bed: x runs from -0.45 to 0.45 and z from -0.32 to
    // 0.32.
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 3; ++i) {
            SceneObject& stalk = root.CreateChild("Anim_Sway_X_6");
            stalk.SetLocalPosition(
                Vec3(-0.45f + 0.3f * static_cast<float>(r), 0, -0.32f + 0.32f * static_cast<float>(i)));
            // Each stalk gets its own turn about y, from 0 up to 53 degrees for the last (13 * 3 +
            // 7 * 2). The sway is applied inside this rest rotation, so the stalks also lean in
            // different directions.
            stalk.SetLocalRotation(Math::AngleAxis(static_cast<float>(13 * r + 7 * i), Vec3(0, 1, 0)));
            // Half the height is added to y so that the foot rests on the stalk's origin; the sway
            // then bends it from the ground and not from its middle.
            HV::Box(stalk, Vec3(0, 0.22f, 0), Vec3(0.06f, 0.44f, 0.06f), C(0.58f, 0.74f, 0.38f), 0, Kind::Cube, 1.2f);
        }
}

// The old beacon the harbor grew up around: long dark, its stones greyed and stained, a cold lamp, a cracked
// cap and a torn pennant that still stirs.
void OldBeacon(SceneObject& root) {
    const Color paleStone = C(0.62f, 0.62f, 0.64f);
    const Color darkBand = C(0.38f, 0.34f, 0.36f);
    // Each ring is 0.04 narrower than the one below, from 0.4 down to 0.28. The centres rise by
    // 0.28, the same as the ring height, so the tower tapers without gaps, and the two colours
    // alternate.
    for (int i = 0; i < 4; ++i) {
        const float fi = static_cast<float>(i);
        const float across = 0.4f - 0.04f * fi;
        HV::Box(root, Vec3(0, 0.15f + 0.28f * fi, 0), Vec3(across, 0.28f, across), i % 2 == 0 ? paleStone : darkBand, 0,
                Kind::Cylinder);
    }
    HV::Box(root, Vec3(0.17f, 0.22f, 0.1f), Vec3(0.1f, 0.06f, 0.12f), C(0.42f, 0.52f, 0.34f), 20);
    HV::Box(root, Vec3(-0.12f, 0.62f, 0.15f), Vec3(0.06f, 0.1f, 0.05f), C(0.30f, 0.28f, 0.30f), -15);
    // The lamp stays dark because no "Fx_Lamp" part is added; such a part would glow even without
    // a busy owner.
    HV::Box(root, Vec3(0, 1.3f, 0), Vec3(0.3f, 0.2f, 0.3f), C(0.24f, 0.26f, 0.32f), 0, Kind::Cylinder);
    HV::Box(root, Vec3(0, 1.45f, 0), Vec3(0.34f, 0.12f, 0.34f), darkBand, 0, Kind::Cylinder);
    HV::Box(root, Vec3(0.1f, 1.52f, 0.06f), Vec3(0.14f, 0.05f, 0.1f), darkBand, 30).SetLocalEuler(Vec3(0, 30, 18));
    HV::Box(root, Vec3(0, 1.68f, 0), Vec3(0.02f, 0.24f, 0.02f), HV::Wood, 0, Kind::Cylinder);
    Named(HV::Box(root, Vec3(0, 1.84f, 0.08f), Vec3(0.015f, 0.08f, 0.16f), C(0.70f, 0.66f, 0.60f)), "Anim_Flap_Y_18");
}

// The beacon the harbor builds once it prospers: the old tower as it was meant to be, its lamp lit and its
// pennant flying.
void LitBeacon(SceneObject& root) {
    HV::BuildDiorama(HarborShape::CorvaneModel, root);
    // Lamp is not a working effect, so the glow keeps repeating whether or not the owner reports
    // work.
    Emitter(root, "Fx_Lamp", Vec3(0, 1.3f, 0.2f));
    HV::Box(root, Vec3(0, 1.62f, 0), Vec3(0.02f, 0.22f, 0.02f), HV::Wood, 0, Kind::Cylinder);
    Named(HV::Box(root, Vec3(0, 1.76f, 0.08f), Vec3(0.015f, 0.08f, 0.16f), HarborModelServices::coral),
          "Anim_Flap_Y_18");
}

// A ranch's pen with its animals alive: each rests, grazes and wanders inside the fence.
void Ranch(SceneObject& root, bool sheep) {
    HV::Box(root, Vec3(0, 0.02f, 0), Vec3(1.3f, 0.04f, 1.2f), C(0.56f, 0.68f, 0.40f));
    // Six posts stand 60 degrees apart on an ellipse of 0.6 by 0.55; the second, for example, is
    // at x 0.3, z about 0.48.
    for (int k = 0; k < 6; ++k) {
        const float a = static_cast<float>(k) * 60.0f * Math::Deg2Rad;
        HV::Box(root, Vec3(0.6f * std::cos(a), 0.12f, 0.55f * std::sin(a)), Vec3(0.05f, 0.24f, 0.05f), HV::Wood);
    }
    HV::Cottage(root, Vec3(-0.35f, 0, -0.3f), 0.42f, 0.32f, C(0.78f, 0.58f, 0.42f), HV::Roof, false);
    for (int i = 0; i < 3; ++i) {
        const float x = 0.1f + 0.2f * static_cast<float>(i);
        // The middle animal stands further forward than the other two, so they do not start in a
        // straight line.
        const float z = i == 1 ? 0.32f : 0.1f;
        SceneObject& animal = root.CreateChild(sheep ? "Sheep" : "Cow");
        animal.SetLocalPosition(Vec3(x, 0, z));
        Color coat = C(0.96f, 0.95f, 0.90f);
        Color face = C(0.25f, 0.23f, 0.22f);
        Vec3 body(0.2f, 0.14f, 0.18f);
        // The values above are the sheep's. Cattle replace all three: a longer body, a pale face,
        // and a dark coat for the middle one only.
        if (!sheep) {
            coat = i == 1 ? C(0.30f, 0.28f, 0.27f) : C(1, 1, 1);
            face = C(0.95f, 0.85f, 0.80f);
            body = Vec3(0.2f, 0.14f, 0.26f);
        }
        HV::Box(animal, Vec3(0, 0.13f, 0), body, coat, 0, sheep ? Kind::Sphere : Kind::Cube, 1.6f).SetName("Body");
        HV::Box(animal, Vec3(0, 0.17f, 0.14f), Vec3(0.08f), face, 0, Kind::Cube, 1.2f).SetName("Head");
        for (float lx : {-0.05f, 0.05f})
            for (float lz : {-0.05f, 0.05f})
                HV::Box(animal, Vec3(lx, 0.03f, lz), Vec3(0.025f, 0.06f, 0.025f), face, 0, Kind::Cube, 1.0f);
        animal.AddComponent<HarborAnimator>();
        auto& pen = animal.AddComponent<PenAnimal>();
        pen.areaMin = Vec2(-0.1f, -0.05f);
        pen.areaMax = Vec2(0.45f, 0.4f);
    }
}

// The four shapes the harbor shares with the run wear the run's models when they are wired.
void RunModel(HarborShape shape, SceneObject& root) {
    // The diorama goes under the same root when the hook is empty or answers false, so a hook that
    // answers false must not have added parts, or both models would show together.
    if (HarborModelServices::runModel && HarborModelServices::runModel(shape, root)) return;
    HV::BuildDiorama(shape, root);
}

// Entries keep the order of the calls, and Find returns the first match that has a recipe, so a
// second recipe added for the same shape would never be used.
void Add(HarborModelCatalog& catalog, HarborShape shape, std::function<void(SceneObject&)> build) {
    catalog.buildings.push_back(
        {shape, HarborModel{std::string(HV::ShapeName(shape)) + "Model", std::move(build)}, Vec3(0)});
}
}  // namespace

std::shared_ptr<HarborModelCatalog> HarborModelTemplates::Make() {
    // Only the building list is filled here. Ship, chest, ores, piles and the rest stay empty, and
    // callers build their own primitives for them.
    auto catalog = std::make_shared<HarborModelCatalog>();
    // The shape is captured by value, because the recipe runs long after this loop variable is
    // gone.
    for (HarborShape shared : {HarborShape::House, HarborShape::Lumber, HarborShape::Quarry, HarborShape::Fishery})
        Add(*catalog, shared, [shared](SceneObject& root) { RunModel(shared, root); });
    Add(*catalog, HarborShape::SugarMill, SugarMill);
    Add(*catalog, HarborShape::Weaver, Weaver);
    Add(*catalog, HarborShape::OilWorks, OilWorks);
    Add(*catalog, HarborShape::Smelter, Smelter);
    Add(*catalog, HarborShape::Toolsmith, Toolsmith);
    Add(*catalog, HarborShape::Goldsmith, Goldsmith);
    Add(*catalog, HarborShape::Kiln, Kiln);
    Add(*catalog, HarborShape::Bakery, Bakery);
    Add(*catalog, HarborShape::Creamery, Creamery);
    Add(*catalog, HarborShape::Patisserie, Patisserie);
    Add(*catalog, HarborShape::Tailor, Tailor);
    Add(*catalog, HarborShape::Jeweler, Jeweler);
    Add(*catalog, HarborShape::Records, Records);
    Add(*catalog, HarborShape::Dock, Dock);
    Add(*catalog, HarborShape::Shipyard, Shipyard);
    Add(*catalog, HarborShape::Garden, Garden);
    Add(*catalog, HarborShape::Cane, Cane);
    Add(*catalog, HarborShape::CorvaneModel, LitBeacon);
    // Ranch takes a flag besides the root, so a lambda fixes it to fit the one-argument recipe.
    Add(*catalog, HarborShape::Sheep, [](SceneObject& root) { Ranch(root, true); });
    Add(*catalog, HarborShape::Dairy, [](SceneObject& root) { Ranch(root, false); });
    return catalog;
}

// This model is handed to the caller directly and is not part of the catalogue. The leading colons
// pick the recipe function above; without them the name would mean this method itself.
HarborModel HarborModelTemplates::OldBeacon() {
    return HarborModel{"OldBeaconModel", ::OldBeacon};
}

// Registering stores recipes and creates no scene objects. Until it has run, Current answers null
// unless a catalogue was registered some other way, and callers fall back to primitives.
void HarborModelTemplates::Register() {
    Resources::Add<HarborModelCatalog>(HarborModelCatalog::ResourcePath, Make());
}
