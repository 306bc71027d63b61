#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// A named node of a scene: a transform, children and components. The scene owns it; code that keeps it
/// past the current call holds a Handle.
class SceneObject : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    bool ActiveSelf() const { return active; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    /// Rendering layer, 0..31. Cameras and lights pick layers by mask.
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    // Transform. World poses can be read and set under a parent of scale 0: the result is finite.
    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 value);
    void SetLocalRotation(Quat value);
    void SetLocalScale(Vec3 value);
    Vec3 LocalEuler() const;
    void SetLocalEuler(Vec3 degrees);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(Vec3 value);
    void SetRotation(Quat value);
    Vec3 Euler() const;
    void SetEuler(Vec3 degrees);
    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
    void LookAt(Vec3 target, Vec3 up = Vec3(0, 1, 0));
    const Mat4& LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;

    // Hierarchy.
    SceneObject* Parent() const { return parent; }
    /// Moves this object under another (null: to the top of its scene), keeping its world pose unless asked not to.
    void SetParent(SceneObject* newParent, bool keepWorldPose = true);
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    std::size_t ChildCount() const { return children.size(); }
    SceneObject& Child(std::size_t index) const { return *children[index]; }
    /// Finds a descendant by a path of names separated by '/', such as "Model/Head".
    SceneObject* Find(std::string_view path) const;
    /// Finds the first descendant (any depth, breadth first) with this name.
    SceneObject* FindDeep(std::string_view childName) const;
    /// Creates a child of this object.
    SceneObject& CreateChild(std::string childName);

    // Components.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroying()) out.push_back(t);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents(out);
        for (const auto& child : children) child->GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// Whether this object belongs to the objects kept across scene loads.
    bool Persistent() const;

private:
    friend class World;
    explicit SceneObject(std::string objectName);

    void Attach(std::unique_ptr<Component> component);
    void MarkDirty() const;
    void NotifyActiveChanged(bool wasActive);
    void RefreshActiveInHierarchy();

    // What the frame's passes and transform updates read of many objects comes first, on the object's first
    // cache line: every pass asks each component's object whether it is active, and a pose that changes
    // marks every object below it. A busy night has thousands of objects, mostly cold when the frame starts.
    bool active = true;
    // Whether this object and all above it are active, kept up to date by SetActive and SetParent so that the
    // question costs one read rather than a walk up the tree.
    bool activeInHierarchy = true;
    mutable bool worldDirty = true;
    mutable bool inverseKnown = false;
    mutable bool invertible = false;
    bool persistent = false;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    Vec3 localPosition{0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1};
    mutable Mat4 worldMatrix{1};
    // The inverse of worldMatrix, made when first asked for: monsters map their every step into the
    // island's frame, whose matrix does not change all night.
    mutable Mat4 worldInverse{1};
    std::vector<std::unique_ptr<Component>> components;
    std::string name;
    int layer = 0;
};
