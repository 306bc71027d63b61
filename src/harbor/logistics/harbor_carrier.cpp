/*
 * Builds the visible figure and cart for one porter and poses them from that porter's state. Init
 * creates the person and then the first cart through SetWagon, so it has to run before Follow.
 * Each Follow first makes the cart match the porter, then the crate, then position, turning,
 * wheels and animations. Scene parts are held as handles and looked up again at each use, so a
 * part that is gone is skipped.
 */
#include "harbor/logistics/harbor_carrier.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/logistics/harbor_porter.h"
#include "harbor_ui/models/harbor_animator.h"
#include "harbor_ui/models/harbor_model_catalog.h"
#include "harbor_ui/models/harbor_model_services.h"
#include "harbor_ui/models/harbor_visuals.h"
#include "presentation/models/survivor_walk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

const Vec3 Up{0, 1, 0};
constexpr float FemaleShare = 0.5f;
const Color Hair{0.25f, 0.18f, 0.12f, 1};
const std::array<Color, 4> Tops{Color{0.55f, 0.42f, 0.32f, 1}, Color{0.36f, 0.48f, 0.6f, 1},
                                Color{0.62f, 0.36f, 0.32f, 1}, Color{0.42f, 0.52f, 0.36f, 1}};
const Color Bottom{0.32f, 0.3f, 0.3f, 1};
/// A code-built cart is pushed ahead of the person.
constexpr float CartAhead = 0.3f;
/// Beside an imported horse cart the person walks at its side.
const Vec3 BesideHorse{-0.27f, 0, 0.08f};
constexpr std::string_view WheelPrefix = "Wheel_";

// Searches the whole subtree, and goes on below a match too. The underscore in the prefix keeps
// out parts named plain "Wheel", which SetWagon gathers separately.
void CollectWheels(SceneObject& root, std::vector<Handle<SceneObject>>& out) {
    for (const auto& child : root.Children()) {
        if (child->Name().starts_with(WheelPrefix)) out.emplace_back(*child);
        CollectWheels(*child, out);
    }
}

}  // namespace

void HarborCarrier::Init(int id, const SurvivorCatalog* people, bool withWagon) {
    porterId = id;
    SceneObject& visual = Owner().CreateChild("Visual");
    person = Handle<SceneObject>(visual);
    // Both draws are made in their own statements because the evaluation order of call arguments
    // is not fixed in C++.
    const float femaleDraw = Random::Value();
    const int topDraw = Random::Range(0, static_cast<int>(Tops.size()));
    SurvivorWalk* personAnimator = nullptr;
    HarborVisuals::Character(visual, people, femaleDraw < FemaleShare, Hair, Tops[static_cast<std::size_t>(topDraw)],
                             Bottom, {}, &personAnimator);
    animator = Handle<SurvivorWalk>(personAnimator);
    visual.SetLocalScale(Vec3(PersonScale));
    wagon = !withWagon;
    SetWagon(withWagon);
    HarborModelServices::ApplyQuality(Owner());
}

void HarborCarrier::SetWagon(bool on) {
    // Follow calls this every frame, so an unchanged cart must cost nothing. A cart that has
    // vanished from the scene is rebuilt even when the kind is the same.
    if (hasCart && cart.Get() != nullptr && wagon == on) return;
    wagon = on;
    if (SceneObject* old = cart.Get()) World::Destroy(*old);
    const std::shared_ptr<const HarborModelCatalog> imported = HarborModelCatalog::Current();
    const bool importedCart = imported && imported->cart;
    SceneObject& made =
        HarborVisuals::Cart(Owner(), importedCart ? Vec3(0) : Vec3(0, 0, CartAhead), 0, std::nullopt, on);
    cart = Handle<SceneObject>(made);
    hasCart = true;
    cargo = Handle<SceneObject>(HarborVisuals::FindDeep(made, "Cargo"));
    // A new cart starts with its crate hidden. If the porter is carrying, Follow sees the mismatch
    // right after the swap and shows the crate again in the right colour.
    if (SceneObject* c = cargo.Get()) c->SetActive(false);
    wheels.clear();
    CollectWheels(made, wheels);
    builtWheels.clear();
    for (const auto& child : made.Children())
        if (child->Name() == "Wheel") builtWheels.emplace_back(*child);
    SceneObject* horseObject = HarborVisuals::FindDeep(made, "Horse");
    horse = Handle<HarborAnimator>(horseObject != nullptr ? horseObject->GetComponentInChildren<HarborAnimator>(true)
                                                          : nullptr);
    // A new horse has not been told to walk yet, so the next Follow with a walking porter starts
    // its walk.
    horseWalking = false;
    if (SceneObject* p = person.Get()) p->SetLocalPosition(importedCart && on ? BesideHorse : Vec3(0));
}

void HarborCarrier::ShowCargo(std::optional<HarborGood> good) {
    SceneObject* c = cargo.Get();
    if (c == nullptr) return;
    c->SetActive(good.has_value());
    if (good) HarborVisuals::TintCrate(*c, HarborGoods::ColorOf(*good));
}

bool HarborCarrier::CargoShown() const {
    const SceneObject* c = cargo.Get();
    return c != nullptr && c->ActiveSelf();
}

void HarborCarrier::Follow(const HarborPorter& porter, float dt) {
    SetWagon(porter.wagon);
    const bool carrying = porter.job && porter.job->picked && porter.job->amount >= 1;
    // The crate is tinted only when its visibility changes. That is enough because every new job
    // starts unpicked, which hides the crate between two loads.
    if (carrying != CargoShown()) ShowCargo(carrying ? std::optional<HarborGood>(porter.job->good) : std::nullopt);

    const bool walking = porter.Walking();
    Owner().SetLocalPosition(porter.position);
    const Vec3 flat(porter.heading.x, 0, porter.heading.z);
    // A heading of almost no length gives no direction to look in, so the old rotation stays. The
    // exponential share makes turning independent of frame rate: a frame of 0.1 s covers about 63%
    // of the remaining angle.
    if (walking && flat.x * flat.x + flat.z * flat.z > MinTurn)
        Owner().SetLocalRotation(
            Math::Slerp(Owner().LocalRotation(), Math::LookRotation(flat, Up), 1 - std::exp(-TurnEase * dt)));
    if (walking) {
        for (const Handle<SceneObject>& wheel : builtWheels)
            if (SceneObject* w = wheel.Get())
                w->SetLocalRotation(w->LocalRotation() * Math::AngleAxis(dt * porter.speed * WheelSpin, Up));
        // These wheels roll by the distance really covered: 0.114 units is one radius, hence one
        // radian or about 57 degrees.
        for (const Handle<SceneObject>& wheel : wheels)
            if (SceneObject* w = wheel.Get())
                w->SetLocalRotation(w->LocalRotation() *
                                    Math::AngleAxis(porter.moved / WheelRadius * Math::Rad2Deg, Vec3(1, 0, 0)));
    }
    if (SurvivorWalk* a = animator.Get()) a->SetBool("Moving", walking);
    // A cross-fade starts only when walking changes. At a porter speed of 1.3 the playback is 1.3
    // * 1.5 / 1.3 = 1.5; the ceiling of 2.2 is reached at a speed of about 1.91.
    if (HarborAnimator* h = horse.Get()) {
        if (walking != horseWalking) h->CrossFade(walking ? "Walk" : "Idle", HorseFade);
        horseWalking = walking;
        // The horse's stride keeps up with the cart it pulls, within what still looks like a walk.
        h->SetSpeed(walking
                        ? std::clamp(porter.speed * HarborPorter::WagonPace / HorseBaseSpeed, 1.0f, HorseMaxPlayback)
                        : 1.0f);
    }
}
