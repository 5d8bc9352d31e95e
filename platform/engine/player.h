#pragma once
// The player: owns the scenes and runs frames. One frame, in this order:
//   queued main-thread messages -> fixed steps -> per-frame callbacks of enabled components
//   (in the order they were enabled; Start first for new ones) -> routine resumption ->
//   the frame hooks (frame_hooks.h: the playing game-time playable graphs) -> late callbacks ->
//   render callbacks -> end-of-frame destroys -> frame count + 1.
// An exception escaping a callback or a routine step is caught there, logged as an exception
// entry, and the frame goes on. Each kind of callback has its own list of enabled components, in
// enable order; a component is on a list only while its type may override that callback.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace engine {

class Object;
class SceneObject;

// The name of the pseudo-scene of objects that survive scene loads.
inline constexpr const char* kDontDestroyOnLoadScene = "DontDestroyOnLoad";

class Player {
public:
    // Inline, because per-frame code everywhere reaches the player through it.
    static Player& Get() {
        static Player player;
        return player;
    }

    // Runs one frame with a step of dt seconds.
    void Step(double dt);

    // Queues fn to run on the main thread at the start of the next frame. Thread-safe.
    void Post(std::function<void()> fn);

    // Scenes. The active scene's roots are the objects created without parent.
    const std::string& ActiveSceneName() const { return activeScene_; }
    // Destroys every root object except those kept across loads, makes name the active scene
    // and runs the builder registered for it (if any).
    void LoadScene(const std::string& name);
    // Destroys the root objects of a scene.
    void UnloadScene(const std::string& name);
    void RegisterSceneBuilder(const std::string& name, std::function<void()> builder);
    // Keeps obj's root across scene loads.
    void DontDestroyOnLoad(SceneObject& obj);
    // Root objects of a scene (the active one when empty).
    std::vector<SceneObject*> RootObjects(const std::string& scene = {}) const;
    // A root object of any loaded scene by name (first match), or a "a/b" path below one.
    SceneObject* FindObject(std::string_view path) const;

    // Broadcasts to every enabled component of an active object.
    void SendApplicationPause(bool paused);
    void SendLowMemory();

    // Destroys every object, drops routines and queued work, resets time and clocks' state.
    // The application's end, and the start of every test.
    void Reset();

    // Frame timing (see Time for the public read side).
    struct TimeState {
        float delta = 0.0f;
        float unscaledDelta = 0.0f;
        float fixedDelta = 0.02f;
        float maximumDelta = 1.0f / 3.0f;
        float timeScale = 1.0f;
        std::int64_t gameTicks = 0;
        std::int64_t unscaledTicks = 0;
        std::int64_t fixedTicks = 0;
        std::int64_t levelLoadTicks = 0;
        std::int64_t frameCount = 0;
        std::int64_t step = 0; // serial of the frame being run (1 in the first Step)
        double realStart = 0.0;
    };
    TimeState& Timing() { return time_; }
    bool InFrame() const { return inFrame_; }

    // Internal hooks used by objects, components and routines.
    void QueueDestroy(Object& obj);
    void AddRoot(std::shared_ptr<SceneObject> obj);
    std::shared_ptr<SceneObject> TakeRoot(SceneObject& obj);
    void OnComponentActive(Component& c, bool active);
    // Takes c off one pass's list (safe during that pass).
    void Unlist(Component& c, ComponentPass pass);
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    bool RoutineRunning(RoutineHandle handle) const;

private:
    Player();

    struct RoutineSlot {
        std::uint64_t id = 0;
        Routine::Handle handle;
        const Component* owner = nullptr;
        std::weak_ptr<const Object> ownerLife;
        bool stopped = false;
        bool running = false;
    };

    void RunQueued();
    void RunFixedSteps();
    void RunUpdate();
    void RunRoutines();
    void RunLate();
    void RunRender();
    void RunDestroys();
    template <class F> void ForEachIn(ComponentPass pass, F&& f);
    // Closes the holes of the pass lists (only of lists at least half holes, when asked).
    void CompactPasses(bool onlyHalfEmpty);
    void UnlistSlot(Component& c, ComponentPass pass);
    bool ResumeRoutine(RoutineSlot& slot); // false when the routine has ended
    bool WaitIsOver(const RoutineWait& wait) const;
    void FreeRoutine(RoutineSlot& slot);

    TimeState time_;
    bool inFrame_ = false;
    std::string activeScene_ = "Main";
    std::unordered_map<std::string, std::function<void()>> sceneBuilders_;
    // The enabled components of one pass, in enable order.
    struct PassList {
        std::vector<Component*> items; // nullptr marks a freed slot until the list is compacted
        std::size_t holes = 0;
    };
    std::array<PassList, kComponentPassCount> passes_;
    // Declared after passes_ so that, at process exit, objects still alive are freed while the
    // list their components unregister from still exists.
    std::vector<std::shared_ptr<SceneObject>> roots_;
    int passDepth_ = 0;
    std::vector<RoutineSlot> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::vector<std::weak_ptr<Object>> pendingDestroys_;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> queued_;
    std::vector<std::function<void()>> running_;
};

} // namespace engine
