#pragma once
// The world: owns every scene object and component, runs the frame, the routines, scene loading,
// start-up hooks, time and message delivery. One world runs at a time (World::Current()).
//
//   engine::World world;
//   world.Start();                                  // start-up hooks (and a first scene if named)
//   auto& obj = world.CreateObject("Board");
//   auto& comp = obj.AddComponent<MyComponent>();   // creation hooks run here
//   world.Step(1.0f / 60);                          // one frame
//
// One frame, World::Step, in this order:
//  1. the frame counter and game time advance; the platform's input is read (PlatformInput), then
//     the Input stage runs (injected test events);
//  2. first-run hooks of components created and enabled since the last update pass;
//  3. BeforeUpdate stage; per-frame updates by (update order, creation order); AfterUpdate stage;
//  4. routines waiting one frame or for a condition resume;
//  5. late updates, in the same order as the updates;
//  6. the Layout, Render and Overlay stages (UI layout, cameras, screen-space UI);
//  7. routines waiting for the end of the frame resume (the input library's tick is one);
//  8. the AfterEndOfFrame stage; then the destructions asked for during the frame are carried out;
//  9. a scene load asked for during the frame happens now: objects not marked to survive are
//     destroyed, the new scene is built, OnSceneLoaded is raised; the new objects' first-run hooks
//     come in the next frame, after the notification.
// Components and routines created during a frame join the update pass of the next frame.
//
// Frame numbers start at 1: FrameCount() is 0 before the first frame and N during frame N.

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameStage.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PlatformInput;
class ObjectTemplate;

class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    World();
    // Destroys every object at once (with their hooks), then stops being current.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world created last and not yet destroyed, or null.
    static World* Current();

    // ---- start-up and scenes
    // Runs the registered start-up hooks (StartupHook.h) and then this world's own, in the order
    // added; then loads `firstScene` if one is named. Step() starts the world if nobody did.
    void Start(const std::string& firstScene = {});
    bool Started() const { return started; }
    void AddStartupHook(std::function<void(World&)> hook);
    void RegisterScene(const std::string& name, SceneBuilder builder);
    // Loads a registered scene: at the end of the frame when asked during a frame, at once
    // otherwise. An unknown name raises ArgumentError.
    void LoadScene(const std::string& name);
    const std::string& SceneName() const { return sceneName; }
    // Raised with the scene's name once a scene is built, before its objects' first-run hooks.
    Event<const std::string&> OnSceneLoaded;

    // ---- the frame
    void Step(float deltaSeconds = 1.0f / 60.0f);
    bool InFrame() const { return inFrame; }
    // Asks whoever runs the frames to end the application after the current frame.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    void SetPlatformInput(PlatformInput* input) { platformInput = input; }
    // Handlers raised at one stage of every frame, in the order added (FrameStage.h).
    Event<>& Stage(FrameStage stage) { return stages[static_cast<int>(stage)]; }

    // ---- frame rate
    // Something moves (an animation, a camera blend, a sound, a search the screen waits for): the
    // loop that runs the frames starts the next frame at the display's rate (and keeps that rate for
    // `seconds` of game time more when given), instead of slowing down to its idle rate.
    void KeepFramesActive(float seconds = 0.0f);
    // True while such a request holds, or while a routine waits for a frame or a condition.
    bool FramesActiveRequested() const;

    // ---- time and chance
    std::int32_t FrameCount() const { return frameCount; }
    float Time() const { return static_cast<float>(time); }
    float DeltaTime() const { return deltaTime; }
    // Wall-clock seconds since the world was made.
    float RealtimeSinceStartup() const;
    engine::Random& Random() { return random; }

    // ---- objects
    // A new active object, a root unless a parent is given.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Builds an object from the template registered under `path`; null when there is none.
    SceneObject* Instantiate(const std::string& path, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr);
    // Destruction at the end of the frame (at the end of the next frame when asked between frames).
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Destruction now; not from inside a hook of the object being destroyed.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);

    // The first object, in creation order, with this name that is active in the hierarchy.
    SceneObject* Find(const std::string& name) const;
    std::vector<SceneObject*> Objects() const;
    std::vector<SceneObject*> RootObjects() const;
    // Every T of the world, in object creation order; inactive objects only if asked.
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects) {
            if (!o || o->Destroyed() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            for (const auto& c : o->components)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }

    // ---- messages
    // Calls the method registered under `method` (Component::RegisterMessage) on every component
    // of the first active object named `objectName`, with `text`. Logs a warning and returns false
    // when there is no such object or no receiver.
    bool SendMessage(const std::string& objectName, const std::string& method, const std::string& text);

private:
    friend class SceneObject;
    friend class Component;

    // Hooks, each behind a guard that logs what escapes.
    void Call(Component& c, const char* hook, void (Component::*fn)());
    void Attached(Component& c);
    void CreateAndEnable(Component& c);
    void Disable(Component& c);
    void HierarchyActivated(SceneObject& o);
    void HierarchyDeactivated(SceneObject& o);
    void Schedule(Component& c);
    void Unschedule(Component& c);
    void MergeScheduled();

    void DestroyComponentNow(Component& c);
    void DestroyObjectNow(SceneObject& o);
    void FreeSlots(std::vector<std::size_t>& slots);
    void CompactObjects();
    void CarryOutDestructions();
    void LoadSceneNow(const std::string& name);

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const std::shared_ptr<RoutineHandle::State>& s);
    void StopRoutines(Component& owner);
    void Resume(const std::shared_ptr<RoutineHandle::State>& s);
    void ResumeFrameRoutines();
    void ResumeEndOfFrameRoutines();

    static void Collect(SceneObject& o, std::vector<SceneObject*>& out);

    World* previous = nullptr;
    bool started = false;
    bool inFrame = false;
    bool quitRequested = false;
    std::int32_t frameCount = 0;
    double time = 0.0;
    float deltaTime = 0.0f;
    std::int32_t activeThroughFrame = 0;
    double activeUntilTime = 0.0;
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
    engine::Random random;
    PlatformInput* platformInput = nullptr;
    std::array<Event<>, FrameStageCount> stages;
    std::vector<std::function<void(World&)>> startupHooks;

    std::string sceneName;
    std::string pendingScene;
    bool scenePending = false;
    std::map<std::string, SceneBuilder> scenes;

    // Creation order. A destroyed object leaves an empty slot (each object knows its slot), so a
    // destruction costs the same however many objects there are; the slots close up once half
    // are empty.
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::size_t emptySlots = 0;
    bool tearingDown = false; // the destructor walks the slots by index: they stay put
    // While the frame's destructions run: parents whose child lists still hold destroyed
    // children, and the slots to free once those lists are tidy.
    bool batching = false;
    std::vector<SceneObject*> untidyParents;
    std::vector<std::size_t> freeLater;
    std::uint64_t nextSerial = 0;
    // Each component knows its index in the list it is in, so leaving one costs the same at any size.
    std::vector<Component*> updateList;  // by (update order, serial); null slots are removed later
    std::vector<Component*> scheduled;   // created since the last merge
    bool updateListDirty = false;
    std::vector<Ref<Object>> destroyQueue;

    std::vector<std::shared_ptr<RoutineHandle::State>> waitingFrame; // one frame or a condition
    std::vector<std::shared_ptr<RoutineHandle::State>> waitingEndOfFrame;
};

} // namespace engine
