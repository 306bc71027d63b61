/*
 * Builds the effect sheet's scene: a camera, a sun, a ground slab, a board, and one pedestal for
 * each effect. Cells wraps each preset in a closure that takes a world position, so the presets
 * and their sizes are fixed here while the board decides when and where they appear. The builder
 * runs from top to bottom with a purpose: materials are registered first, then the dust material
 * is loaded, then the closures copy it, and the pedestals are made last, from the finished list of
 * cells.
 */
#include "scene/fx_sheet_scene.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "presentation/effects/dust_puff.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/fx_materials.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/effects/particle_fx.h"
#include "scene/fx_sheet_board.h"

namespace {

// The sheet's pastel palette.
constexpr Color Teal(0.45f, 0.9f, 0.85f, 1);
constexpr Color Pink(1, 0.62f, 0.76f, 1);
constexpr Color Lavender(0.72f, 0.62f, 1, 1);
constexpr Color Gold(1, 0.85f, 0.45f, 1);
constexpr Color Peach(1, 0.72f, 0.55f, 1);
constexpr Color Mint(0.62f, 1, 0.72f, 1);
constexpr Color Sky(0.55f, 0.78f, 1, 1);
constexpr Color Coral(0.95f, 0.55f, 0.5f, 1);
constexpr Color Haze(0.88f, 0.86f, 0.93f, 0.6f);
constexpr Color Sand(0.85f, 0.78f, 0.62f, 0.7f);

constexpr Color Ground(0.6f, 0.72f, 0.6f, 1);
constexpr Color PedestalLight(0.9f, 0.84f, 0.76f, 1);
constexpr Color PedestalDark(0.78f, 0.76f, 0.86f, 1);
constexpr Vec3 GroundScale(80, 0.2f, 80);
constexpr Vec3 PedestalScale(1.5f, 0.15f, 1.5f);

using Cell = FxSheetBoard::Cell;

// A cell made here has an empty loop, and one made by Loops has an empty fire. Calling an empty
// std::function throws, so whoever uses a cell has to test which of the two is set.
Cell Fires(std::function<void(Vec3)> fire) {
    Cell cell;
    cell.fire = std::move(fire);
    return cell;
}

// The closure returns the object it made, which gives the cell something to hold in its looped
// handle. A fired effect returns nothing and is not kept.
Cell Loops(std::function<SceneObject*(Vec3)> loop) {
    Cell cell;
    cell.loop = std::move(loop);
    return cell;
}

// The order of this list is the order of the cells, and pedestal i belongs to entry i. Closures
// that need the dust capture the shared pointer by value, so the material lives as long as the
// cells do, even after the reference passed in here is gone.
std::vector<Cell> Cells(const std::shared_ptr<Material>& dust) {
    return {
        Fires([](Vec3 p) { FxKit::Glow(p, 1.8f, Teal, 0.65f, 1.6f); }),
        Fires([](Vec3 p) { FxKit::Star(p, 2, Pink, 0.65f, 2); }),
        Fires([](Vec3 p) { FxKit::Sparks(p, 30, Gold, 5, 0.08f, 0.6f, Vec3(1, 1, 0), 0.3f, 0.5f); }),
        Fires([](Vec3 p) { FxKit::Sparks(p, 30, Lavender, 4, 0.07f, 0.7f, Vec3(0), 1, 0.5f); }),
        Fires([](Vec3 p) { FxKit::Smoke(p, 6, Haze, 0.8f, 1.2f, 0.4f); }),
        Fires([](Vec3 p) {
            // Two presets share this cell at the same point and in the same colour, so the light
            // has a visible source.
            FxKit::Light(p, Peach, 4, 4, 0.6f);
            FxKit::Glow(p, 0.6f, Peach, 0.6f, 1);
        }),
        Fires([](Vec3 p) { FxKit::Muzzle(p, Vec3(1, 0.25f, 0), Teal, 1.2f, true); }),
        Fires([](Vec3 p) { FxKit::Hit(p, Pink, 1.2f, false); }),
        Fires([](Vec3 p) { FxKit::Hit(p, Gold, 1.2f, true); }),
        Fires([](Vec3 p) { FxKit::Blast(p, 1, Peach, true); }),
        Fires([](Vec3 p) { FxKit::Blast(p, 1.3f, Lavender, false); }),
        Fires([](Vec3 p) { ImpactFx::Flash(p, 1.2f, Mint, 0.4f); }),
        Fires([](Vec3 p) { ImpactFx::Ring(p - Vec3(0, 1, 0), 1.3f, Teal, 0.65f, 0.12f); }),
        Fires([](Vec3 p) { ImpactFx::Line(p + Vec3(-1.2f, -0.6f, 0), p + Vec3(1.2f, 0.6f, 0), Pink, 0.6f, 0.12f); }),
        Fires([](Vec3 p) { ImpactFx::Lightning(p + Vec3(-1.2f, 0.8f, 0), p + Vec3(1.2f, -0.9f, 0), Sky, 0.6f, 0.1f); }),
        Fires([](Vec3 p) { ImpactFx::Lightning(p + Vec3(0, 1.4f, 0), p - Vec3(0, 1, 0), Gold, 0.6f, 0.1f); }),
        Fires([dust](Vec3 p) { ParticleFx::EmitSparks(p, 24, dust); }),
        Fires([dust](Vec3 p) { ParticleFx::EmitShards(p, Coral, 16, dust); }),
        Fires([dust](Vec3 p) { ParticleFx::Burst(BuildingEffect::WoodChips, p - Vec3(0, 0.8f, 0), dust); }),
        Fires([dust](Vec3 p) { ParticleFx::Burst(BuildingEffect::StoneDust, p - Vec3(0, 0.6f, 0), dust); }),
        Fires([dust](Vec3 p) { ParticleFx::Burst(BuildingEffect::Splash, p - Vec3(0, 0.8f, 0), dust); }),
        Loops([dust](Vec3 p) {
            return ParticleFx::CreateLoop(BuildingEffect::ChimneySmoke, p - Vec3(0, 0.6f, 0), dust);
        }),
        Loops([dust](Vec3 p) { return ParticleFx::CreateLoop(BuildingEffect::Embers, p - Vec3(0, 0.8f, 0), dust); }),
        Fires([dust](Vec3 p) { DustPuff::Spawn(p - Vec3(0, 0.9f, 0), dust, Sand, 0.6f, 14, 1.2f); }),
    };
}

}  // namespace

void FxSheetScene::Register() {
    World::RegisterScene(Name, [] {
        // The play-test driver starts no game start-up, so the sheet registers the effect materials itself.
        FxMaterials::Register();
        FxKit::Reload();

        // The camera gets no position here. It is handed to the board, which fits the layout to
        // the screen.
        auto& camera = World::CreateObject("Camera").AddComponent<Camera>();
        auto& sun = World::CreateObject("Sun").AddComponent<Light>(Light::Type::Directional);
        sun.Owner().SetRotation(Math::Euler(48, -35, 0));

        SceneObject& ground = Primitives::CreateObject(Primitives::Shape::Cube, "Ground");
        ground.SetLocalScale(GroundScale);
        // The slab is 0.2 thick and its centre is lowered by 0.1, which puts its top face at y =
        // 0.
        ground.SetPosition(Vec3(0, -0.1f, 0));
        ground.GetComponent<MeshRenderer>()->SetColor("_BaseColor", Ground);

        auto& board = World::CreateObject("Board").AddComponent<FxSheetBoard>();
        board.camera = &camera;
        board.sun = &sun;
        board.dust = Resources::Load<Material>(FxMaterials::Dust);
        // The material has to be loaded before this call, because each closure copies the pointer
        // when it is made. Setting board.dust later would not reach them.
        board.cells = Cells(board.dust);
        // The cells must be complete by now, since this makes one pedestal per cell. Pedestals get
        // a size and a colour but no position.
        for (std::size_t i = 0; i < board.cells.size(); ++i) {
            SceneObject& pedestal = Primitives::CreateObject(Primitives::Shape::Cylinder, "Pedestal");
            pedestal.SetLocalScale(PedestalScale);
            // The tone follows the index alone. If the grid is filled row by row, an even number
            // of columns gives stripes and an odd number gives a chequerboard.
            pedestal.GetComponent<MeshRenderer>()->SetColor("_BaseColor", i % 2 == 0 ? PedestalLight : PedestalDark);
            board.cells[i].pedestal = &pedestal;
        }
    });
}
