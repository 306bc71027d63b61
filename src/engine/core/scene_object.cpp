/*
 * Keeps a tree of objects with cached world matrices and an active state inherited from the
 * ancestors. A parent owns its children, an object its components, and World the roots. Setters
 * change the local pose and mark the subtree dirty; LocalToWorld rebuilds a matrix when it is next
 * asked for. SetActive and SetParent first settle the inherited state of the subtree and only then
 * have NotifyActiveChanged call the components through World, so handlers see a consistent tree.
 */
#include "engine/core/scene_object.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>

namespace {

// Dividing by a scale of 0 has no answer; 0 keeps the pose finite, which is all that callers need.
Vec3 SafeDivide(Vec3 v, Vec3 by) {
    auto one = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
    return Vec3(one(v.x, by.x), one(v.y, by.y), one(v.z, by.z));
}

// Animations that have come to rest set the same pose every frame. A pose equal to the bit (so a zero that
// changed its sign still counts as a change) gives the very same matrices, so nothing below it is dirtied.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool SameBits(Vec3 a, Vec3 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
bool SameBits(Quat a, Quat b) {
    return SameBits(a.w, b.w) && SameBits(Vec3(a.x, a.y, a.z), Vec3(b.x, b.y, b.z));
}

}  // namespace

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}

SceneObject::~SceneObject() {
    // Children first, then components, so nothing below outlives what it belongs to.
    children.clear();
    components.clear();
}

void SceneObject::SetActive(bool value) {
    if (active == value) return;
    const bool was = activeInHierarchy;
    active = value;
    RefreshActiveInHierarchy();
    // Under an inactive parent the object's own flag changes but the inherited answer does not, so
    // no component is told.
    if (was != activeInHierarchy) NotifyActiveChanged(was);
}

void SceneObject::RefreshActiveInHierarchy() {
    const bool now = active && (parent == nullptr || parent->activeInHierarchy);
    // Below an object whose answer stands, every answer stands too.
    if (now == activeInHierarchy) return;
    // Written before the recursion, because each child reads its parent's answer.
    activeInHierarchy = now;
    for (const auto& child : children) child->RefreshActiveInHierarchy();
}

// Gathers handles to the subtree before calling any component. A handler may destroy objects
// further down the list, and their handles then read as null instead of dangling.
void SceneObject::NotifyActiveChanged(bool wasActive) {
    // Walk the subtree as it stands; a handler that adds or removes objects does so for the next change.
    std::vector<Handle<SceneObject>> tree{Handle<SceneObject>(this)};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        SceneObject* o = tree[i].Get();
        if (o == nullptr) continue;
        // A child that is itself switched off was inactive before and stays so, hence its branch
        // is left out.
        for (const auto& child : o->children)
            if (child->active) tree.emplace_back(child.get());
    }
    for (const Handle<SceneObject>& h : tree) {
        SceneObject* o = h.Get();
        if (o == nullptr || o->IsDestroying()) continue;
        std::vector<Handle<Component>> list;
        // A handler that adds a component can make the owner's vector reallocate, so the loop
        // below runs over handles instead.
        for (const auto& c : o->components) list.emplace_back(c.get());
        for (const Handle<Component>& hc : list) {
            Component* c = hc.Get();
            if (c == nullptr || c->IsDestroying()) continue;
            if (wasActive) {
                World::Disable(*c);
            } else {
                // Creation comes before enabling. While World::building is set nothing is created
                // here, and the next test then skips a component that is not yet created.
                if (!c->created && !World::building) World::Create(*c);
                if (c->created && c->enabled) World::Enable(*c);
            }
        }
    }
}

// Stops at a dirty object, on the rule that everything below one is dirty too. LocalToWorld keeps
// that rule by cleaning the ancestors before the object itself.
void SceneObject::MarkDirty() const {
    if (worldDirty) return;
    worldDirty = true;
    for (const auto& child : children) child->MarkDirty();
}

void SceneObject::SetLocalPosition(Vec3 value) {
    if (SameBits(value, localPosition)) return;
    localPosition = value;
    // Cleared so that MarkDirty does not return at its first test; the walk still stops at
    // children that are already dirty.
    worldDirty = false;
    MarkDirty();
}

void SceneObject::SetLocalRotation(Quat value) {
    if (SameBits(value, localRotation)) return;
    localRotation = value;
    worldDirty = false;
    MarkDirty();
}

void SceneObject::SetLocalScale(Vec3 value) {
    if (SameBits(value, localScale)) return;
    localScale = value;
    worldDirty = false;
    MarkDirty();
}

Vec3 SceneObject::LocalEuler() const {
    return Math::ToEuler(localRotation);
}
void SceneObject::SetLocalEuler(Vec3 degrees) {
    SetLocalRotation(Math::Euler(degrees));
}

const Mat4& SceneObject::LocalToWorld() const {
    if (worldDirty) {
        Mat4 local =
            glm::translate(Mat4(1), localPosition) * glm::mat4_cast(localRotation) * glm::scale(Mat4(1), localScale);
        // The parent's matrix stands on the left, so a point goes through the local pose first.
        // Asking for it also rebuilds any dirty ancestors.
        worldMatrix = parent != nullptr ? parent->LocalToWorld() * local : local;
        worldDirty = false;
        inverseKnown = false;
    }
    return worldMatrix;
}

Vec3 SceneObject::Position() const {
    return Vec3(LocalToWorld()[3]);
}

Quat SceneObject::Rotation() const {
    // Multiplies the stored rotations up to the root instead of reading the matrix, whose axes
    // also carry scale.
    return parent != nullptr ? parent->Rotation() * localRotation : localRotation;
}

Vec3 SceneObject::LossyScale() const {
    return parent != nullptr ? parent->LossyScale() * localScale : localScale;
}

void SceneObject::SetPosition(Vec3 value) {
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(value) : value);
}

void SceneObject::SetRotation(Quat value) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent != nullptr ? glm::normalize(glm::inverse(parent->Rotation()) * value) : value);
}

Vec3 SceneObject::Euler() const {
    return Math::ToEuler(Rotation());
}
void SceneObject::SetEuler(Vec3 degrees) {
    SetRotation(Math::Euler(degrees));
}
Vec3 SceneObject::Forward() const {
    return Math::Forward(Rotation());
}
Vec3 SceneObject::Right() const {
    return Math::Right(Rotation());
}
Vec3 SceneObject::Up() const {
    return Math::Up(Rotation());
}

void SceneObject::LookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - Position();
    // A target within 1e-6 of the object gives no direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(Math::LookRotation(dir, up));
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1));
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    const Mat4& m = LocalToWorld();
    // The inverse is worked out once and reused until LocalToWorld rebuilds the matrix and clears
    // inverseKnown. The matrix must therefore be fetched before this flag is read.
    if (!inverseKnown) {
        invertible = std::fabs(glm::determinant(m)) > 1e-18f;
        if (invertible) worldInverse = glm::inverse(m);
        inverseKnown = true;
    }
    if (invertible) return Vec3(worldInverse * Vec4(world, 1));
    // A scale of 0 makes the matrix impossible to invert, so position, rotation and scale are
    // undone in turn, and a flattened axis gives 0.
    return SafeDivide(glm::inverse(Rotation()) * (world - Position()), LossyScale());
}

Vec3 SceneObject::TransformDirection(Vec3 local) const {
    return Rotation() * local;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent) return;
    // Meeting this object on the way up from the new parent would mean a loop that owns itself and
    // hangs from no root.
    for (const SceneObject* o = newParent; o != nullptr; o = o->parent) {
        if (o == this) {
            Log::Error("'{}' cannot become a child of its own descendant '{}'", name, newParent->name);
            return;
        }
    }
    // Read before the move, while these still come from the old parent.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    const bool wasActive = activeInHierarchy;

    auto& from = parent != nullptr ? parent->children : World::roots;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // self holds the object between the two lists; erasing an entry that still owned it would
    // delete it in the middle of this call.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent = newParent;
    auto& to = parent != nullptr ? parent->children : World::roots;
    to.push_back(std::move(self));
    // Persistent() reads only the root's flag, so an object that has just become a root starts
    // without it.
    if (parent == nullptr) persistent = false;
    RefreshActiveInHierarchy();

    // The local pose may stay the same while the parent differs. The setters below skip equal
    // values, so the old matrix has to be dirtied here.
    worldDirty = false;
    MarkDirty();
    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 3 under a parent scaled by 2 becomes a local scale of 1.5.
        SetLocalScale(parent != nullptr ? SafeDivide(worldScale, parent->LossyScale()) : worldScale);
    }
    // Comes last, so handlers find the new parent and the final pose.
    if (wasActive != activeInHierarchy) NotifyActiveChanged(wasActive);
}

// Goes down one name at a time and takes the first child that matches; a later sibling of the same
// name is not tried if the rest of the path fails. Empty parts are skipped, so "a//b" reads as
// "a/b", and a path without names gives null, not this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at != nullptr) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& child : at->children)
            if (child->name == part && !child->IsDestroying()) {
                next = child.get();
                break;
            }
        at = next;
    }
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

// Searches level by level, so the match nearest to this object wins. A child being destroyed is
// passed over with its whole branch.
SceneObject* SceneObject::FindDeep(std::string_view childName) const {
    std::deque<const SceneObject*> queue{this};
    while (!queue.empty()) {
        const SceneObject* o = queue.front();
        queue.pop_front();
        for (const auto& child : o->children) {
            if (child->IsDestroying()) continue;
            if (child->name == childName) return child.get();
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

SceneObject& SceneObject::CreateChild(std::string childName) {
    auto child = std::unique_ptr<SceneObject>(new SceneObject(std::move(childName)));
    child->parent = this;
    // Taken straight from the parent; the child has no components yet, so there is nothing to
    // notify.
    child->activeInHierarchy = activeInHierarchy;
    SceneObject& ref = *child;
    children.push_back(std::move(child));
    return ref;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner = this;
    components.push_back(std::move(component));
    // Registered once the owner is set and the list holds the component. The reference stays valid
    // because moving a unique_ptr does not move its object.
    World::Register(c);
}

bool SceneObject::Persistent() const {
    const SceneObject* root = this;
    while (root->parent != nullptr) root = root->parent;
    return root->persistent;
}
