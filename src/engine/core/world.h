#pragma once

#include "engine/core/scene_object.h"
#include "engine/core/signal.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The objects of the current scene and those kept across scenes, the components' lifecycle, and scene
/// loading by name. All of it runs on the main thread.
class World {
public:
    using SceneBuilder = std::function<void()>;

    /// Makes a scene loadable by name. The builder creates its objects and components and wires their
    /// fields; their OnCreate runs once the builder returns.
    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool HasScene(std::string_view name);
    /// Switches to the named scene at the end of this frame. An unknown name is logged and ignored.
    static void LoadScene(std::string_view name);
    /// Loads a scene right away: the host's first scene and tests. Not from inside a frame.
    static void LoadSceneNow(std::string_view name);
    static const std::string& SceneName() { return sceneName; }

    /// Creates an object at the top of the current scene.
    static SceneObject& CreateObject(std::string name);
    /// Keeps a top-level object (and its children) alive across scene loads.
    static void KeepAcrossScenes(SceneObject& object);

    /// Marks for destruction; the object goes at the end of the frame, and handles read empty from then on.
    static void Destroy(SceneObject& object);
    static void Destroy(Component& component);
    /// Destroys at once. Only outside the component being iterated, as in rebuilding a model.
    static void DestroyNow(SceneObject& object);

    /// Finds a top-level object by name, then follows a '/' path below it.
    static SceneObject* Find(std::string_view path);
    /// Every live, active and enabled component of a type, in update order; those added since the last
    /// pass of the frame (a scene's own, while their OnCreate runs) follow in the order they were added.
    template <typename T>
    static std::vector<T*> FindAll(bool includeInactive = false) {
        Settle();
        std::vector<T*> out;
        for (const std::vector<Component*>* list : {&registry, &incoming})
            for (Component* c : *list)
                if (T* t = Match<T>(c, includeInactive)) out.push_back(t);
        return out;
    }
    template <typename T>
    static T* FindFirst(bool includeInactive = false) {
        Settle();
        for (const std::vector<Component*>* list : {&registry, &incoming})
            for (Component* c : *list)
                if (T* t = Match<T>(c, includeInactive)) return t;
        return nullptr;
    }
    static const std::vector<std::unique_ptr<SceneObject>>& Roots() { return roots; }
    static std::size_t ObjectCount();

    // The frame, in order. The host calls these; tests may too.
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    /// Calls OnGui on each started, active and enabled component that the caller picks, in the caller's order.
    static void CallGui(Component& component);
    /// The started, active and enabled components that may draw GUI: all but those whose OnGui was found to
    /// be the empty base one. The GUI orders them by depth.
    static void CollectGuiDrawers(std::vector<Component*>& out);
    /// Deferred destruction, then any scene switch.
    static void EndFrame();
    /// Destroys everything, persistent objects included. At quit and between tests.
    static void Clear();

    /// Raised before a scene's objects go, so registries and live counts can unwind.
    static inline Signal<> SceneUnloading;
    /// Raised after a new scene's objects have been created.
    static inline Signal<const std::string&> SceneLoaded;

private:
    friend class SceneObject;
    template <typename T>
    static T* Match(Component* c, bool includeInactive) {
        if (c == nullptr || c->IsDestroying() || !(includeInactive || c->IsActiveAndEnabled())) return nullptr;
        return dynamic_cast<T*>(c);
    }
    friend class Component;

    static void Register(Component& component);
    static void Create(Component& component);
    static void Enable(Component& component);
    static void Disable(Component& component);
    static void DestroyTree(SceneObject& object);
    static void Bury(const SceneObject& tree);
    static void Bury(std::vector<Component*>& dying);
    static void SweepGone();
    /// Clears the lists of components deleted since they were last swept. Whatever reads the lists or adds
    /// to them calls it first: a newcomer may have the address of one deleted.
    static void Settle() {
        if (!gone.empty()) SweepGone();
    }
    static void MarkTree(SceneObject& object);
    static void FlushIncoming();
    static void SwitchScene(const std::string& name);
    static void DropEmpty();

    static inline std::vector<std::unique_ptr<SceneObject>> roots;
    static inline std::vector<Component*> registry;
    // What each pass of the frame still has to visit, in the registry's order: components not yet started,
    // and those whose per-frame hooks are their own. A busy scene is mostly renderers and tiles, which these
    // leave out after their first frame, so a pass does not walk past them.
    static inline std::vector<Component*> unstarted;
    static inline std::vector<Component*> updating;
    static inline std::vector<Component*> lateUpdating;
    static inline std::vector<Component*> guiDrawing;
    static inline std::vector<Component*> incoming;
    static inline std::vector<Component*> awaitingCreate;
    static inline std::vector<Handle<Object>> doomed;
    // Components deleted whose places in the registry and the pass lists are not yet cleared. Tearing down a
    // scene deletes thousands of them, object by object, and one sweep of each list for all of them keeps
    // that linear. Their addresses are never read through, and may already belong to new components.
    static inline std::vector<Component*> gone;
    static inline std::string sceneName;
    static inline std::string pendingScene;
    static inline bool building = false;
    static inline std::uint64_t nextSequence = 1;
};
