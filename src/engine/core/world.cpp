/*
 * Runs the life of scene objects and their components, from registration through starts and
 * updates to destruction, and switches scenes. A new component waits in incoming until
 * FlushIncoming sorts it into the five pass lists, which the passes walk by index. Destroy only
 * marks and queues; EndFrame deletes what is queued and then makes the switch LoadScene asked for.
 * Deleted components go through Bury and SweepGone, which turn their list entries into nulls to be
 * erased later. RunStarts has to come before the update passes, since those skip components not
 * yet started.
 */
#include "engine/core/world.h"

#include "engine/core/log.h"

#include <algorithm>
#include <map>

namespace {

std::map<std::string, World::SceneBuilder, std::less<>>& Scenes() {
    static std::map<std::string, World::SceneBuilder, std::less<>> scenes;
    return scenes;
}

bool RunsBefore(const Component* a, const Component* b) {
    int oa = a->UpdateOrder();
    int ob = b->UpdateOrder();
    return oa != ob ? oa < ob : false;
}

// Every list of components is in update order, and a newcomer follows all that do not run after it, so
// each pass's list keeps the registry's order among the components it holds.
void InsertInOrder(std::vector<Component*>& list, Component* c) {
    // Finds the first entry that must run after the newcomer: among orders 0, 0, 10, a new 0 goes
    // to index 2. A null gap has no order to read, so it never counts as such an entry.
    auto at = std::upper_bound(list.begin(), list.end(), c, [](const Component* a, const Component* b) {
        if (b == nullptr) return false;
        return RunsBefore(a, b);
    });
    list.insert(at, c);
}

void CollectComponents(const SceneObject& object, std::vector<Component*>& out) {
    for (const auto& c : object.Components()) out.push_back(c.get());
    for (const auto& child : object.Children()) CollectComponents(*child, out);
}

}  // namespace

void World::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    Scenes()[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) {
    return Scenes().find(name) != Scenes().end();
}

void World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("No scene is called '{}'", name);
        return;
    }
    // Only the last request before EndFrame counts. The name is copied because the view may not
    // outlive the call.
    pendingScene = std::string(name);
}

void World::LoadSceneNow(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("No scene is called '{}'", name);
        return;
    }
    // The old scene's objects are destroyed inside this call, so references the caller holds to
    // them are dead when it returns.
    SwitchScene(std::string(name));
}

SceneObject& World::CreateObject(std::string name) {
    // The constructor is private and open to World as a friend, which std::make_unique is not.
    roots.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
    return *roots.back();
}

void World::KeepAcrossScenes(SceneObject& object) {
    // SwitchScene looks for the persistent flag on roots only, so a child has to become a root to
    // survive.
    if (object.parent != nullptr) object.SetParent(nullptr);
    object.persistent = true;
}

void World::MarkTree(SceneObject& object) {
    object.destroying = true;
    for (const auto& c : object.components) c->destroying = true;
    for (const auto& child : object.children) MarkTree(*child);
}

void World::Destroy(SceneObject& object) {
    // An object inside a tree already marked is not queued again; it goes with that tree.
    if (object.IsDestroying()) return;
    MarkTree(object);
    doomed.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.IsDestroying()) return;
    component.destroying = true;
    doomed.emplace_back(&component);
}

// OnDestroy handlers run within this call, and the reference is dead afterwards. If the object was
// also queued by Destroy, its handle there reads null and EndFrame skips it.
void World::DestroyNow(SceneObject& object) {
    MarkTree(object);
    DestroyTree(object);
}

SceneObject* World::Find(std::string_view path) {
    std::size_t slash = path.find('/');
    // For "A/B/C" this is "A", and the matching root is asked for "B/C". Without a slash it is the
    // whole path. Roots may share a name, so a failed search below one goes on to the next.
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->name != first || root->IsDestroying()) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Inactive objects count, and so do those marked for destruction but not yet deleted.
std::size_t World::ObjectCount() {
    std::size_t count = 0;
    std::vector<const SceneObject*> stack;
    for (const auto& r : roots) stack.push_back(r.get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        ++count;
        for (const auto& c : o->children) stack.push_back(c.get());
    }
    return count;
}

void World::Register(Component& component) {
    component.sequence = nextSequence++;
    incoming.push_back(&component);
    // While a scene is being built, creation waits until the builder has returned, so OnCreate can
    // find everything the builder made. At other times it happens at once, if the object is
    // active.
    if (building) {
        awaitingCreate.push_back(&component);
    } else if (component.owner->ActiveInHierarchy() && !component.IsDestroying()) {
        Create(component);
        // The flags are read after Create because OnCreate may have changed them.
        if (component.enabled && component.created) Enable(component);
    }
}

void World::Create(Component& component) {
    if (component.created) return;
    // Set before the handler, so that a nested call cannot run OnCreate twice.
    component.created = true;
    component.OnCreate();
}

void World::Enable(Component& component) {
    // enabledCalled pairs the handlers: OnEnable is not repeated without an OnDisable between. A
    // component marked for destruction is refused here but not in Disable, so it still hears its
    // OnDisable.
    if (component.enabledCalled || !component.created || component.IsDestroying()) return;
    component.enabledCalled = true;
    component.OnEnable();
}

void World::Disable(Component& component) {
    if (!component.enabledCalled) return;
    component.enabledCalled = false;
    component.OnDisable();
}

void World::FlushIncoming() {
    if (incoming.empty()) return;
    // Most components come in with the default order and so go to the end; the stable merge keeps
    // listing order among equals.
    std::vector<Component*> batch;
    batch.swap(incoming);
    // Each newcomer joins all five lists, whatever it overrides. The update and GUI passes later
    // drop those whose updates, lateUpdates or drawsGui flag is false.
    for (Component* c : batch)
        for (std::vector<Component*>* list : {&registry, &unstarted, &updating, &lateUpdating, &guiDrawing})
            InsertInOrder(*list, c);
}

void World::Bury(const SceneObject& tree) {
    std::vector<Component*> dying;
    CollectComponents(tree, dying);
    Bury(dying);
}

void World::Bury(std::vector<Component*>& dying) {
    // The lists of newcomers are cleared at once, since a new component may take a deleted one's address
    // before the next sweep; they are short, and usually empty.
    if (!incoming.empty() || !awaitingCreate.empty()) {
        // Sorted by address for the binary searches below.
        std::sort(dying.begin(), dying.end());
        auto isDying = [&dying](const Component* c) { return std::binary_search(dying.begin(), dying.end(), c); };
        std::erase_if(incoming, isDying);
        std::erase_if(awaitingCreate, isDying);
    }
    // These addresses are kept only for comparing in SweepGone; the components may be deleted by
    // then and must not be read through them.
    gone.insert(gone.end(), dying.begin(), dying.end());
}

void World::SweepGone() {
    // Passes walk their lists by index, so a component destroyed during one leaves a gap until the pass ends.
    std::sort(gone.begin(), gone.end());
    // Nulling keeps every index in place. If B at index 1 of A, B, C destroys A, C stays at 2 and
    // is visited next; erasing A would move C to 1 and the pass would miss it.
    for (std::vector<Component*>* list : {&registry, &unstarted, &updating, &lateUpdating, &guiDrawing})
        for (Component*& c : *list)
            if (c != nullptr && std::binary_search(gone.begin(), gone.end(), c)) c = nullptr;
    gone.clear();
}

void World::DropEmpty() {
    Settle();
    // Erasing shifts the entries behind each gap, so no loop over these lists may be under way.
    for (std::vector<Component*>* list : {&registry, &unstarted, &updating, &lateUpdating, &guiDrawing})
        std::erase(*list, nullptr);
}

void World::RunStarts() {
    // A component started here may add others; they start in the same pass.
    Settle();
    for (bool again = true; again;) {
        again = false;
        // Newcomers are merged between rounds, not during the walk, so indexes hold. If X adds Y
        // in OnStart, Y waits in incoming, again becomes true, and the next round starts Y.
        FlushIncoming();
        for (std::size_t i = 0; i < unstarted.size(); ++i) {
            Component* c = unstarted[i];
            if (c == nullptr || c->started || !c->created || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
            // Set before the handler so that OnStart cannot run twice for one component.
            c->started = true;
            c->OnStart();
            Settle();
            again = again || !incoming.empty();
        }
        // Those waiting for their object to wake stay; started ones never start again.
        std::erase_if(unstarted, [](const Component* c) { return c == nullptr || c->started; });
    }
}

void World::RunUpdates() {
    Settle();
    FlushIncoming();
    // The length is fixed before the walk. Components added by an OnUpdate wait in incoming for a
    // later flush.
    const std::size_t count = updating.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updating[i];
        if (c == nullptr || !c->updates || !c->started || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        c->OnUpdate();
        Settle();
    }
    // Gaps and components that do not update leave only after the walk, when no index depends on
    // them.
    std::erase_if(updating, [](const Component* c) { return c == nullptr || !c->updates; });
}

void World::RunLateUpdates() {
    Settle();
    // Components added during the updates enter the lists here, but are passed over below until
    // RunStarts has started them.
    FlushIncoming();
    const std::size_t count = lateUpdating.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = lateUpdating[i];
        if (c == nullptr || !c->lateUpdates || !c->started || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        c->OnLateUpdate();
        Settle();
    }
    std::erase_if(lateUpdating, [](const Component* c) { return c == nullptr || !c->lateUpdates; });
}

void World::CollectGuiDrawers(std::vector<Component*>& out) {
    Settle();
    FlushIncoming();
    // The GUI passes of the last frame found out which components draw nothing.
    std::erase_if(guiDrawing, [](const Component* c) { return c == nullptr || !c->drawsGui; });
    for (Component* c : guiDrawing)
        if (c->started && !c->IsDestroying() && c->IsActiveAndEnabled()) out.push_back(c);
}

void World::CallGui(Component& component) {
    // The checks of CollectGuiDrawers are repeated because a component may have been disabled or
    // marked since it was collected.
    if (component.started && !component.IsDestroying() && component.IsActiveAndEnabled()) component.OnGui();
}

void World::DestroyTree(SceneObject& object) {
    // Every component hears OnDestroy while the whole tree still stands; then the tree goes at once.
    std::vector<Handle<SceneObject>> tree{Handle<SceneObject>(&object)};
    // The list grows while it is walked, level by level, so parents hear OnDestroy before their
    // children. It holds handles because a handler may delete any object still to come.
    for (std::size_t i = 0; i < tree.size(); ++i)
        if (SceneObject* o = tree[i].Get())
            for (const auto& child : o->children) tree.emplace_back(child.get());
    for (const Handle<SceneObject>& h : tree) {
        SceneObject* o = h.Get();
        if (o == nullptr) continue;
        std::vector<Handle<Component>> list;
        for (const auto& c : o->components) list.emplace_back(c.get());
        for (const Handle<Component>& hc : list) {
            Component* c = hc.Get();
            if (c == nullptr) continue;
            // Lookups and passes pass it by from its turn on, even one added to the tree after it was marked.
            c->destroying = true;
            Disable(*c);
            // A component whose object never woke was not created, and so hears no OnDestroy.
            if (c->created) c->OnDestroy();
        }
    }
    // A handler may already have destroyed this tree through a nested call; then there is nothing
    // left to unlink.
    if (SceneObject* alive = tree.front().Get()) {
        auto& list = alive->parent != nullptr ? alive->parent->children : roots;
        auto it = std::find_if(list.begin(), list.end(), [alive](const auto& p) { return p.get() == alive; });
        if (it != list.end()) {
            // Ownership leaves the list first, so the tree is deleted at the end of this block,
            // after Bury has read its components.
            std::unique_ptr<SceneObject> dead = std::move(*it);
            list.erase(it);
            // Whatever the tree holds now, components its handlers added included.
            Bury(*dead);
        }
    }
}

void World::EndFrame() {
    // Handlers of OnDestroy may doom more; keep going until nothing is left to go.
    while (!doomed.empty()) {
        std::vector<Handle<Object>> batch;
        // Emptying doomed first lets handlers queue more while this batch runs; the outer loop
        // takes those in its next round.
        batch.swap(doomed);
        for (const Handle<Object>& h : batch) {
            Object* o = h.Get();
            if (o == nullptr) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o)) {
                DestroyTree(*so);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                Disable(*c);
                if (c->created) c->OnDestroy();
                auto& list = c->owner->components;
                auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
                if (it != list.end()) {
                    std::unique_ptr<Component> dead = std::move(*it);
                    list.erase(it);
                    // Bury takes a list, and has to run before dead goes out of scope and deletes
                    // the component.
                    std::vector<Component*> one{c};
                    Bury(one);
                }
            }
        }
    }
    DropEmpty();
    if (!pendingScene.empty()) {
        std::string next;
        // Cleared before the switch, so a LoadScene called by the builder or a handler is kept as
        // a new request for the next EndFrame.
        next.swap(pendingScene);
        SwitchScene(next);
    }
}

void World::SwitchScene(const std::string& name) {
    SceneUnloading.Emit();
    // Collected first because destroying a root changes roots, and as handles because one root's
    // handlers may destroy another.
    std::vector<Handle<SceneObject>> leaving;
    for (const auto& root : roots)
        if (!root->persistent) leaving.emplace_back(root.get());
    for (const Handle<SceneObject>& h : leaving)
        if (SceneObject* o = h.Get()) {
            MarkTree(*o);
            DestroyTree(*o);
        }
    doomed.clear();
    DropEmpty();

    sceneName = name;
    building = true;
    // The name must be registered, as the lookup is not checked here; LoadScene and LoadSceneNow
    // both check it.
    auto builder = Scenes().find(name)->second;  // A copy: the builder may register scenes.
    builder();
    building = false;

    std::vector<Component*> waiting;
    waiting.swap(awaitingCreate);
    // Handles are made before any handler runs, so a component deleted by another's OnCreate reads
    // as null below.
    std::vector<Handle<Component>> handles(waiting.begin(), waiting.end());
    // Two loops, so that every OnCreate here comes before the first OnEnable: for A and B the
    // order is A create, B create, A enable, B enable. Components on inactive objects are left
    // uncreated.
    for (const Handle<Component>& h : handles) {
        Component* c = h.Get();
        if (c == nullptr || c->IsDestroying() || !c->owner->ActiveInHierarchy()) continue;
        Create(*c);
    }
    for (const Handle<Component>& h : handles) {
        Component* c = h.Get();
        if (c != nullptr && c->created && c->enabled && c->owner->ActiveInHierarchy()) Enable(*c);
    }
    SceneLoaded.Emit(sceneName);
}

void World::Clear() {
    SceneUnloading.Emit();
    std::vector<Handle<SceneObject>> all;
    // Persistent objects go too, unlike in SwitchScene.
    for (const auto& root : roots) all.emplace_back(root.get());
    for (const Handle<SceneObject>& h : all)
        if (SceneObject* o = h.Get()) {
            MarkTree(*o);
            DestroyTree(*o);
        }
    // Roots made by handlers during the loop are not among the handles and go here. The lists are
    // emptied afterwards so that none keeps a pointer to a deleted component.
    roots.clear();
    gone.clear();
    for (std::vector<Component*>* list : {&registry, &unstarted, &updating, &lateUpdating, &guiDrawing}) list->clear();
    incoming.clear();
    awaitingCreate.clear();
    doomed.clear();
    sceneName.clear();
    pendingScene.clear();
}
