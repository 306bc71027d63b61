#pragma once

#include "engine/core/math.h"
#include "engine/render/primitives.h"
#include "harbor/catalog/harbor_deposit.h"
#include "harbor/catalog/harbor_good.h"
#include "harbor/catalog/harbor_shape.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Material;
class Mesh;
class SceneObject;
class SurvivorWalk;
struct HarborModelCatalog;
struct SurvivorCatalog;

/// The harbor's model kit. The harbor has almost no art of its own: buildings, people, carts, crates, ore
/// piles, the ship and roads are put together here from the engine's unit primitives, each with one flat
/// material per colour. Where the model catalogue has an imported model it is used instead. No builder
/// fails: a missing catalogue, model or bone gives the primitive version or drops the piece, silently.
///
/// Models stand on their local origin, sized for one hex, +z being the front. The child names other code
/// looks for are "Cottage", "Cart", "Wheel", "Cargo", "Horse", "CartModel", "Ore_<deposit>", "Ship", "Sail",
/// "Flag", "GuideArrow", "Person" and the mesh "Road".
class HarborVisuals {
public:
    using Kind = Primitives::Shape;

    static inline const Color Wood{0.62f, 0.45f, 0.30f, 1};
    static inline const Color WoodLight{0.78f, 0.62f, 0.42f, 1};
    static inline const Color Roof{0.72f, 0.33f, 0.27f, 1};
    static inline const Color Wall{0.92f, 0.88f, 0.80f, 1};
    static inline const Color StoneC{0.68f, 0.66f, 0.68f, 1};
    static inline const Color Leaf{0.46f, 0.60f, 0.36f, 1};
    static inline const Color Skin{0.95f, 0.80f, 0.68f, 1};
    /// Where the cargo crate sits on an imported cart.
    static inline const Vec3 CartBed{0, 0.19f, -0.114f};

    static constexpr float BuildingOutline = 2.6f;
    static constexpr std::string_view ShaderName = "Corvane/StylizedLit";

    /// The shared material of a colour. The colour alone is the key: the first request's outline stays with
    /// the colour for the whole process. Named "Harbor" and the colour's RGB in six upper-case hex digits.
    static std::shared_ptr<Material> Mat(Color c, float outline = BuildingOutline);
    /// One primitive under the parent, posed locally (yaw in degrees about the vertical axis), scaled by size,
    /// with the colour's shared material. It keeps the primitive's own name ("Cube", "Cylinder" ...).
    static SceneObject& Box(SceneObject& parent, Vec3 pos, Vec3 size, Color c, float yaw = 0, Kind type = Kind::Cube,
                            float outline = BuildingOutline);
    /// A small house "Cottage" of walls, two roof slabs, a door and an optional chimney.
    static SceneObject& Cottage(SceneObject& parent, Vec3 at, float w, float h, Color wall, Color roof, bool chimney,
                                float yaw = 0);
    /// The rotation that shows an imported model's front to the main camera, turned by extraYaw degrees.
    static Quat FacingCamera(float extraYaw = 0);

    /// A character under the parent: the survivor model the catalogue names (female or male, whichever exists)
    /// tinted and dressed, or without one the primitive "Person" (a capsule body in the top colour and a head).
    /// The model's walk, or null, goes to animator.
    static SceneObject& Character(SceneObject& parent, const SurvivorCatalog* catalog, bool female, Color hair,
                                  Color top, Color bottom, const std::vector<std::string>& accessories,
                                  SurvivorWalk** animator = nullptr);
    /// Puts the accessories on a model with the survivor rig's bones; one whose bone is missing is destroyed.
    static void Attach(SceneObject& model, const SurvivorCatalog& catalog, const std::vector<std::string>& ids);
    /// The root or the first descendant (inactive ones too, depth first) with that name, or null.
    static SceneObject* Bone(SceneObject& root, std::string_view name);
    /// Depth-first, pre-order search of the descendants (not t itself), or null.
    static SceneObject* FindDeep(SceneObject& t, std::string_view name);

    /// The model of a building shape under the parent, in a root named after the shape: the catalogue's model
    /// at its offset, else the code-built diorama. A value outside the shapes gives the plain cottage.
    static SceneObject& Build(HarborShape shape, SceneObject& parent);
    /// The code-built diorama of a shape, added to an existing root; what Build makes without a catalogue.
    static void BuildDiorama(HarborShape shape, SceneObject& root);
    /// The shape's member name ("Farm", "ClockTower"); "House" for a value outside the shapes.
    static std::string_view ShapeName(HarborShape shape);

    /// A porter cart "Cart" with an optional cargo crate and horse; imported when the catalogue has a cart.
    static SceneObject& Cart(SceneObject& parent, Vec3 at, float yaw, std::optional<HarborGood> cargo, bool horse);
    static SceneObject& ModelCart(SceneObject& parent, Vec3 at, float yaw, std::optional<HarborGood> cargo, bool horse,
                                  const HarborModelCatalog& cat);
    /// A goods crate standing on pos.
    static SceneObject& Crate(SceneObject& parent, Vec3 pos, float size, Color color, float yaw);
    /// Recolours a crate: its "Band" child lightened a little, else its own material.
    static void TintCrate(SceneObject& crate, Color color);
    /// The rocks of a deposit tile; the same seed builds the same pile.
    static SceneObject& OrePile(SceneObject& parent, HarborDeposit deposit, int seed);
    static SceneObject& Ship(SceneObject& parent);
    /// An unparented "GuideArrow" at the world origin.
    static SceneObject& GuideArrow();
    /// The flat mesh of one road tile: an octagon with a strip toward every connected neighbour (one flag per
    /// hex direction; missing flags count as unconnected).
    static std::shared_ptr<Mesh> RoadMesh(float hexSize, const std::vector<bool>& connected);

    /// The deposit's member name ("Iron"); "None" for a value outside the deposits.
    static std::string_view DepositName(HarborDeposit deposit);

private:
    struct ColorKey {
        std::array<float, 4> v;
        bool operator<(const ColorKey& o) const { return v < o.v; }
    };
    static inline std::map<ColorKey, std::shared_ptr<Material>> materials;
};
