/*
 * Drives objects, components and coroutines through frames. Step runs hooks and stages in a fixed
 * order, while work asked for meanwhile is queued: new components until MergeScheduled,
 * destructions until CarryOutDestructions, a scene load until the frame has ended. Hooks can
 * create, disable or destroy things in the middle of a pass, so lists are walked by index or taken
 * over first, and removed entries become null until a later sweep. A component's created, live and
 * dying flags decide which hooks it still gets, and are set before the hook in question runs.
 */
#include "engine/scene/World.h"

#include "engine/core/Errors.h"
#include "engine/platform/PlatformInput.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/scene/RoutineState.h"
#include "engine/scene/StartupHook.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

World* currentWorld = nullptr;

} // namespace

// Worlds nest like a stack. The link to the outer world is a plain pointer, so the inner world
// must be destroyed first.
World::World() : previous(currentWorld) { currentWorld = this; }

World::~World() {
    // Teardown runs the hooks as a destruction would, roots in creation order (objects that the
    // hooks make come last).
    scenePending = false;
    // Keeps CompactObjects from shifting slots under the loop below, which reads the size again on
    // each turn and so reaches objects made by the hooks.
    tearingDown = true;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SceneObject* o = objects[i].get();
        if (o && !o->Parent() && !o->dying) DestroyObjectNow(*o);
    }
    objects.clear();
    waitingFrame.clear();
    waitingEndOfFrame.clear();
    if (currentWorld == this) currentWorld = previous;
}

World* World::Current() { return currentWorld; }

// ---------------------------------------------------------------- start-up and scenes

void World::Start(const std::string& firstScene) {
    if (started) return;
    // Set before the hooks run, so a hook that calls Start or Step does not start the world a
    // second time.
    started = true;
    for (const auto& hook : StartupHook::All()) {
        try {
            hook.run(*this);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Start-up hook {} failed: {}", hook.name, e.what()));
        }
    }
    // An exception from one of these goes on to the caller, unlike a std::exception from the
    // registered hooks above.
    for (const auto& hook : startupHooks) hook(*this);
    if (!firstScene.empty()) LoadScene(firstScene);
}

void World::AddStartupHook(std::function<void(World&)> hook) { startupHooks.push_back(std::move(hook)); }

void World::RegisterScene(const std::string& name, SceneBuilder builder) { scenes[name] = std::move(builder); }

void World::LoadScene(const std::string& name) {
    if (!scenes.contains(name)) throw ArgumentError(fmt::format("The scene {} is not registered.", name), "name");
    if (inFrame) {
        // A later request in the same frame replaces the earlier one: asking for A and then B
        // loads only B.
        pendingScene = name;
        scenePending = true;
    } else {
        LoadSceneNow(name);
    }
}

void World::LoadSceneNow(const std::string& name) {
    // Only roots are asked whether they survive; a marked child of an unmarked root is destroyed
    // with it.
    for (SceneObject* root : RootObjects())
        if (!root->survivesSceneLoad && !root->Destroyed()) DestroyObjectNow(*root);
    // Set first, so that the builder and the listeners already see the new name.
    sceneName = name;
    // A scene registered with an empty builder builds nothing, but the notification is still
    // raised.
    if (auto it = scenes.find(name); it != scenes.end() && it->second) it->second(*this);
    OnSceneLoaded.Invoke(sceneName);
}

// ---------------------------------------------------------------- the frame

void World::Step(float deltaSeconds) {
    if (!started) Start();
    // From here until it is cleared, LoadScene only records its request and DestroyObjectNow
    // leaves compaction to the end of the frame.
    inFrame = true;
    ++frameCount;
    deltaTime = deltaSeconds;
    time += deltaSeconds;

    if (platformInput) platformInput->ReadInput(*this);
    Stage(FrameStage::Input).Invoke();

    // The list changes length only here. During the passes below, new components go to the
    // scheduled list and removed ones leave a null, so the indexes stay valid.
    MergeScheduled();
    for (std::size_t i = 0; i < updateList.size(); ++i) {
        Component* c = updateList[i];
        if (c && c->live && !c->firstRunDone) {
            c->firstRunDone = true;
            Call(*c, "OnFirstRun", &Component::OnFirstRun);
        }
    }
    Stage(FrameStage::BeforeUpdate).Invoke();
    for (std::size_t i = 0; i < updateList.size(); ++i) {
        Component* c = updateList[i];
        // A component enabled after the first-run pass, say by a BeforeUpdate handler, has had no
        // first run yet and is skipped until the next frame.
        if (c && c->live && c->firstRunDone) Call(*c, "Update", &Component::Update);
    }
    Stage(FrameStage::AfterUpdate).Invoke();
    ResumeFrameRoutines();
    for (std::size_t i = 0; i < updateList.size(); ++i) {
        Component* c = updateList[i];
        if (c && c->live && c->firstRunDone) Call(*c, "LateUpdate", &Component::LateUpdate);
    }
    Stage(FrameStage::Layout).Invoke();
    Stage(FrameStage::Render).Invoke();
    Stage(FrameStage::Overlay).Invoke();
    ResumeEndOfFrameRoutines();
    Stage(FrameStage::AfterEndOfFrame).Invoke();
    CarryOutDestructions();
    CompactObjects();
    inFrame = false;

    // The frame is over by now, so a LoadScene called by the builder or a listener loads at once,
    // nested in this load.
    if (scenePending) {
        scenePending = false;
        LoadSceneNow(pendingScene);
    }
}

void World::KeepFramesActive(float seconds) {
    // Asked during frame 5, this stores 6: the request holds after frame 5 and lapses once frame 6
    // is counted. The maximum keeps a longer earlier request.
    activeThroughFrame = std::max(activeThroughFrame, frameCount + 1);
    if (seconds > 0.0f) activeUntilTime = std::max(activeUntilTime, time + double(seconds));
}

bool World::FramesActiveRequested() const {
    // Routines waiting for the end of a frame do not count, so one that waits there every frame
    // does not hold the rate up.
    return frameCount < activeThroughFrame || time < activeUntilTime || !waitingFrame.empty();
}

float World::RealtimeSinceStartup() const {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - startedAt).count();
}

// An exception ends only the hook that threw it. The callers set their flags beforehand, so a
// failed hook is not tried again.
void World::Call(Component& c, const char* hook, void (Component::*fn)()) {
    try {
        (c.*fn)();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("{} failed: {}", hook, e.what()), &c);
    } catch (...) {
        Log::Error(fmt::format("{} failed with an unknown error", hook), &c);
    }
}

// ---------------------------------------------------------------- component states

void World::Attached(Component& c) {
    // The serial records creation order and breaks ties between equal update orders. On an
    // inactive object the creation hook waits for HierarchyActivated.
    c.serial = nextSerial++;
    if (c.owner->ActiveInHierarchy() && !c.owner->dying) CreateAndEnable(c);
}

void World::CreateAndEnable(Component& c) {
    if (c.Destroyed() || c.dying) return;
    if (!c.created) {
        c.created = true;
        // Happens once, at creation, even if the component is disabled; the passes in Step skip it
        // while it is not live.
        Schedule(c);
        Call(c, "OnCreate", &Component::OnCreate);
    }
    // The creation hook may have disabled, deactivated or destroyed what it belongs to.
    if (c.enabled && !c.live && !c.Destroyed() && !c.dying && c.owner->ActiveInHierarchy()) {
        // Set before the hook, so that a Disable reached from inside OnEnable finds the component
        // live and runs OnDisable.
        c.live = true;
        Call(c, "OnEnable", &Component::OnEnable);
    }
}

void World::Disable(Component& c) {
    if (!c.live) return;
    c.live = false;
    Call(c, "OnDisable", &Component::OnDisable);
}

void World::HierarchyActivated(SceneObject& o) {
    if (o.Destroyed()) return;
    const std::size_t count = o.components.size();
    // Components added by a hook are handled by Attached, so the loop stops at the old count; the
    // second bound covers components removed by a hook.
    for (std::size_t i = 0; i < count && i < o.components.size(); ++i) {
        if (!o.ActiveInHierarchy()) return;
        CreateAndEnable(*o.components[i]);
    }
    const std::vector<SceneObject*> children = o.children;
    for (SceneObject* child : children)
        if (child->activeSelf && o.ActiveInHierarchy()) HierarchyActivated(*child);
}

void World::HierarchyDeactivated(SceneObject& o) {
    if (o.Destroyed()) return;
    const std::size_t count = o.components.size();
    for (std::size_t i = 0; i < count && i < o.components.size(); ++i) {
        Component& c = *o.components[i];
        // Stopped separately because Disable by itself leaves routines alone.
        StopRoutines(c);
        Disable(c);
    }
    const std::vector<SceneObject*> children = o.children;
    for (SceneObject* child : children)
        if (child->activeSelf) HierarchyDeactivated(*child);
}

void World::Schedule(Component& c) {
    c.scheduled = true;
    c.merged = false;
    // The index refers to the scheduled list until merged is set, and to updateList from then on.
    c.updateSlot = scheduled.size();
    scheduled.push_back(&c);
}

void World::Unschedule(Component& c) {
    if (!c.scheduled) return;
    // The slot is nulled, not erased: erasing would shift the indexes that other components hold
    // and disturb a pass in progress.
    c.scheduled = false;
    (c.merged ? updateList : scheduled)[c.updateSlot] = nullptr;
    // Makes the next merge sweep out the null even if no component was created.
    updateListDirty = true;
}

void World::MergeScheduled() {
    if (!updateListDirty && scheduled.empty()) return;
    std::erase(updateList, nullptr);
    std::erase(scheduled, nullptr);
    const auto before = [](const Component* a, const Component* b) {
        return a->updateOrder != b->updateOrder ? a->updateOrder < b->updateOrder : a->serial < b->serial;
    };
    // Only the newcomers are sorted, then merged into the list that is already in order. With
    // (order 0, serial 1) and (5, 2) in the list, a new (0, 3) lands between them. This relies on
    // updateOrder staying fixed once a component is merged.
    std::sort(scheduled.begin(), scheduled.end(), before);
    const auto middle = static_cast<std::ptrdiff_t>(updateList.size());
    updateList.insert(updateList.end(), scheduled.begin(), scheduled.end());
    std::inplace_merge(updateList.begin(), updateList.begin() + middle, updateList.end(), before);
    for (std::size_t i = 0; i < updateList.size(); ++i) {
        updateList[i]->merged = true;
        // The sweep and the merge both move entries, so each slot is written again, not just those
        // of the newcomers.
        updateList[i]->updateSlot = i;
    }
    scheduled.clear();
    updateListDirty = false;
}

// ---------------------------------------------------------------- objects

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& o = *owned;
    // The slot must match the index in the list, since FreeSlots frees by it.
    o.slot = objects.size();
    objects.push_back(std::move(owned));
    if (parent) o.SetParent(parent, false);
    return o;
}

SceneObject* World::Instantiate(const std::string& path, SceneObject* parent) {
    auto t = Resources::Load<ObjectTemplate>(path);
    return t ? &Instantiate(*t, parent) : nullptr;
}

SceneObject& World::Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent) {
    return objectTemplate.Build(*this, parent);
}

void World::Destroy(SceneObject& object) {
    if (object.Destroyed() || object.destroyRequested) return;
    // Makes repeated requests harmless. Until the queue is carried out the object keeps running
    // and can still be found.
    object.destroyRequested = true;
    destroyQueue.emplace_back(static_cast<Object*>(&object));
}

void World::Destroy(Component& component) {
    if (component.Destroyed() || component.destroyRequested) return;
    component.destroyRequested = true;
    destroyQueue.emplace_back(static_cast<Object*>(&component));
}

void World::DestroyImmediate(SceneObject& object) { DestroyObjectNow(object); }

void World::DestroyImmediate(Component& component) { DestroyComponentNow(component); }

void World::CarryOutDestructions() {
    // Destruction hooks may ask for more; those are carried out in this same pass. The objects
    // leave their parents' child lists and their memory at the end, one pass per parent, so a
    // frame that destroys many children of one parent costs in proportion to their number.
    batching = true;
    for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
        // Only the pointer is kept, because a hook that asks for more destructions may reallocate
        // the queue.
        Object* target = destroyQueue[i].Get();
        if (!target) continue;
        if (auto* o = dynamic_cast<SceneObject*>(target))
            DestroyObjectNow(*o);
        else if (auto* c = dynamic_cast<Component*>(target))
            DestroyComponentNow(*c);
    }
    destroyQueue.clear();
    batching = false;
    for (SceneObject* parent : untidyParents) {
        std::erase_if(parent->children, [](const SceneObject* child) { return child->Destroyed(); });
        parent->untidy = false;
    }
    untidyParents.clear();
    // Has to follow the sweep above, which still reads the destroyed children and may visit
    // parents that were destroyed in the same batch.
    FreeSlots(freeLater);
    freeLater.clear();
}

void World::DestroyComponentNow(Component& c) {
    if (c.Destroyed() || c.dying) return;
    // Set before any hook, so a hook that destroys this component again returns at once.
    c.dying = true;
    StopRoutines(c);
    Disable(c);
    // A component whose object was never active was never created, and gets no OnDestroy.
    if (c.created) Call(c, "OnDestroy", &Component::OnDestroy);
    // The update lists hold plain pointers, so the slot is cleared before the component is freed
    // below.
    Unschedule(c);
    c.MarkDestroyed();
    auto& list = c.owner->components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it); // frees c
}

void World::Collect(SceneObject& o, std::vector<SceneObject*>& out) {
    // Added before its children, which gives the parents-first order that the hooks rely on.
    out.push_back(&o);
    for (SceneObject* child : o.children)
        if (!child->Destroyed()) Collect(*child, out); // a child destroyed earlier in this batch
}

void World::DestroyObjectNow(SceneObject& root) {
    if (root.Destroyed() || root.dying) return;
    std::vector<SceneObject*> hierarchy;
    Collect(root, hierarchy);
    // The whole hierarchy is marked before the first hook, so a hook that destroys any of these
    // objects returns at once, and components added to them are not enabled.
    for (SceneObject* o : hierarchy) o->dying = true;

    // Every disable hook first, then every destruction hook, parents before children.
    for (SceneObject* o : hierarchy)
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            // A hook that destroys this component now does nothing, so the list does not shift
            // under the loop.
            c.dying = true;
            StopRoutines(c);
            Disable(c);
        }
    for (SceneObject* o : hierarchy)
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            if (c.created && !c.Destroyed()) Call(c, "OnDestroy", &Component::OnDestroy);
        }

    // The hooks may have added children or components; they go too.
    hierarchy.clear();
    Collect(root, hierarchy);
    if (SceneObject* parent = root.parent) {
        if (!batching) {
            std::erase(parent->children, &root);
        } else if (!parent->untidy) {
            parent->untidy = true;
            untidyParents.push_back(parent);
        }
    }
    root.parent = nullptr;
    for (SceneObject* o : hierarchy) {
        for (auto& c : o->components) {
            // The first collection missed what the hooks added. Each component must leave the
            // update lists before its memory goes.
            StopRoutines(*c);
            Unschedule(*c);
            c->MarkDestroyed();
        }
        o->MarkDestroyed();
    }
    // Outside a batch the memory is freed at once. Within one it waits in freeLater, because the
    // parents' child lists still point at these objects.
    std::vector<std::size_t> slots;
    std::vector<std::size_t>& to = batching ? freeLater : slots;
    for (SceneObject* o : hierarchy) to.push_back(o->slot);
    if (batching) return;
    FreeSlots(slots);
    if (!inFrame) CompactObjects();
}

void World::FreeSlots(std::vector<std::size_t>& slots) {
    std::sort(slots.begin(), slots.end()); // freed in creation order
    for (std::size_t slot : slots) objects[slot].reset();
    emptySlots += slots.size();
}

void World::CompactObjects() {
    // Compacts once half the slots are empty: with 10 slots, 4 empty ones wait and the fifth
    // triggers it. This spreads the cost of renumbering over many destructions.
    if (tearingDown || emptySlots == 0 || emptySlots * 2 < objects.size()) return;
    std::erase(objects, nullptr);
    for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->slot = i;
    emptySlots = 0;
}

SceneObject* World::Find(const std::string& name) const {
    // An object whose destruction is only queued is still found.
    for (const auto& o : objects)
        if (o && o->name == name && !o->Destroyed() && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> World::Objects() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects)
        if (o && !o->Destroyed()) out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> World::RootObjects() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects)
        if (o && !o->Destroyed() && !o->parent) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- messages

bool World::SendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
    SceneObject* target = Find(objectName);
    if (!target) {
        Log::Warning(fmt::format("SendMessage: object {} not found!", objectName));
        return false;
    }
    // Held as references because a handler may destroy a later receiver, and collected first
    // because it may change the component list.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components)
        if (c->messages.contains(method)) receivers.emplace_back(c.get());
    if (receivers.empty()) {
        Log::Warning(fmt::format("SendMessage {} has no receiver!", method), target);
        return false;
    }
    for (const auto& r : receivers) {
        Component* c = r.Get();
        if (!c) continue;
        // Looked up again, since an earlier handler may have removed this registration.
        auto it = c->messages.find(method);
        if (it == c->messages.end()) continue;
        auto handler = it->second; // the handler may re-register itself
        try {
            handler(text);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("{} failed: {}", method, e.what()), c);
        }
    }
    // True means that a receiver was found, even if its handler failed.
    return true;
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (owner.Destroyed() || owner.dying || !owner.owner->ActiveInHierarchy()) {
        Log::Warning("A routine cannot start on an inactive or destroyed object.", &owner);
        return {};
    }
    auto s = std::make_shared<RoutineHandle::State>();
    s->coroutine = routine.Release();
    s->owner = &owner;
    if (!s->coroutine) return {};
    // Listed before the first resume, so that a StopRoutines during that run finds it.
    owner.routines.push_back(s);
    // The routine runs here up to its first wait, and may already have finished when the handle is
    // returned.
    Resume(s);
    return RoutineHandle(s);
}

void World::StopRoutine(const std::shared_ptr<RoutineHandle::State>& s) {
    if (s->stopped || s->finished) return;
    s->stopped = true;
    // The argument must not refer to an element of this list, as the erase would change it while
    // it is still in use. The state stays in its waiting list, where the resume passes skip it.
    if (s->owner) std::erase(s->owner->routines, s);
    s->owner = nullptr;
    // A routine that stops itself is destroyed once it suspends (see Resume).
    if (!s->running && s->coroutine) {
        s->coroutine.destroy();
        s->coroutine = nullptr;
    }
}

void World::StopRoutines(Component& owner) {
    const auto list = owner.routines; // StopRoutine edits owner.routines
    for (const auto& s : list) StopRoutine(s);
}

void World::Resume(const std::shared_ptr<RoutineHandle::State>& s) {
    auto& promise = s->coroutine.promise();
    // Cleared so that the previous wait is not mistaken for the next one.
    promise.wait = RoutineWait::None;
    promise.condition = nullptr;
    // Destroying a coroutine while it executes is undefined behaviour; this flag makes StopRoutine
    // leave that to the check below.
    s->running = true;
    s->coroutine.resume();
    s->running = false;

    // Tested before completion, so a routine that stops itself and then fails is dropped without
    // its error being logged.
    if (s->stopped) {
        s->coroutine.destroy();
        s->coroutine = nullptr;
        return;
    }
    if (s->coroutine.done()) {
        // The promise lives inside the coroutine frame, so its error is read before destroy.
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& e) {
                Log::Error(fmt::format("A routine failed: {}", e.what()), s->owner);
            } catch (...) {
                Log::Error("A routine failed with an unknown error", s->owner);
            }
        }
        s->finished = true;
        if (s->owner) std::erase(s->owner->routines, s);
        s->owner = nullptr;
        s->coroutine.destroy();
        s->coroutine = nullptr;
        return;
    }
    s->suspendedFrame = frameCount;
    if (promise.wait == RoutineWait::EndOfFrame)
        waitingEndOfFrame.push_back(s);
    else
        waitingFrame.push_back(s); // a bare co_await of another kind counts as one frame
}

void World::ResumeFrameRoutines() {
    std::vector<std::shared_ptr<RoutineHandle::State>> taken;
    // Taken over first, because routines resumed below add themselves to waitingFrame while this
    // loop runs.
    taken.swap(waitingFrame);
    std::vector<std::shared_ptr<RoutineHandle::State>> kept;
    for (const auto& s : taken) {
        if (s->stopped || s->finished) continue;
        // A routine that began to wait during the updates of frame 7 is kept in frame 7 and
        // resumes in frame 8.
        if (s->suspendedFrame >= frameCount) {
            kept.push_back(s);
            continue;
        }
        auto& promise = s->coroutine.promise();
        if (promise.wait == RoutineWait::Condition && promise.condition) {
            bool holds = false;
            try {
                holds = promise.condition();
            } catch (const std::exception& e) {
                Log::Error(fmt::format("A routine's condition failed: {}", e.what()), s->owner);
                // A condition that throws ends its routine; keeping it would repeat the failure
                // every frame.
                StopRoutine(s);
                continue;
            }
            if (!holds) {
                kept.push_back(s);
                continue;
            }
        }
        Resume(s);
    }
    // Routines that began to wait while others resumed come after the ones still waiting.
    kept.insert(kept.end(), waitingFrame.begin(), waitingFrame.end());
    waitingFrame.swap(kept);
}

void World::ResumeEndOfFrameRoutines() {
    std::vector<std::shared_ptr<RoutineHandle::State>> taken;
    // A routine that waits for the end of a frame again joins the fresh list and resumes next
    // frame; without the swap it would be reached again in this pass. There is no frame check, so
    // a wait begun during the updates ends in the same frame.
    taken.swap(waitingEndOfFrame);
    for (const auto& s : taken)
        if (!s->stopped && !s->finished) Resume(s);
}

} // namespace engine
