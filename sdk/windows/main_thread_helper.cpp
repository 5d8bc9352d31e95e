/*
 * Carries work from other threads to the main thread through one scene component. Callers off the
 * main thread only append to a mutex-guarded queue, and the component's Update takes actions out
 * and runs them one by one. The process-wide HelperState holds the queue and names the one helper
 * allowed to drain it: a second helper destroys its object in Awake and is ignored in Update. The
 * mutex does not cover the instance reference, which is why Instance has to be read on the main
 * thread first.
 */
#include "sdk/windows/main_thread_helper.h"

#include <deque>
#include <exception>
#include <mutex>
#include <utility>

#include "platform/engine/errors.h"
#include "platform/engine/log.h"
#include "platform/engine/player.h"
#include "platform/engine/process_state.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"

namespace WySdk::Windows {
namespace {

struct HelperState {
    engine::Ref<MainThreadHelper> instance;
    std::mutex mutex; // guards actions only, never held while an action runs
    std::deque<std::function<void()>> actions;
};

// Never destroyed: the facade and the log hook may queue work during static shutdown.
HelperState& State() {
    // Initialisation of a function-local static is thread-safe, so the first use may come from a
    // worker thread.
    static HelperState& state = *new HelperState;
    return state;
}

// Searches the active scene first, then the objects kept across scene loads, and takes the first
// helper that is active and enabled. A null result makes Instance create one.
MainThreadHelper* FindLoaded() {
    engine::Player& player = engine::Player::Get();
    for (const std::string& scene :
         {player.ActiveSceneName(), std::string(engine::kDontDestroyOnLoadScene)}) {
        for (engine::SceneObject* root : player.RootObjects(scene)) {
            if (auto* helper = root->GetComponentInChildren<MainThreadHelper>();
                helper && helper->IsActiveAndEnabled()) {
                return helper;
            }
        }
    }
    return nullptr;
}

} // namespace

MainThreadHelper& MainThreadHelper::Instance() {
    HelperState& state = State();
    if (MainThreadHelper* live = state.instance.Get()) {
        return *live;
    }
    if (MainThreadHelper* found = FindLoaded()) {
        state.instance = engine::Ref<MainThreadHelper>(found);
        return *found;
    }
    auto object = engine::SceneObject::Create("MainThreadHelper");
    MainThreadHelper* made = object->AddComponent<MainThreadHelper>(); // wakes and records itself
    state.instance = engine::Ref<MainThreadHelper>(made);
    engine::Player::Get().DontDestroyOnLoad(*object);
    return *made;
}

bool MainThreadHelper::IsMainThread() {
    return engine::Log::IsMainThread();
}

void MainThreadHelper::ExecuteOnMainThread(std::function<void()> action) {
    if (!action) {
        throw engine::ArgumentError("MainThreadHelper.ExecuteOnMainThread: action is missing");
    }
    if (IsMainThread()) {
        // A direct call overtakes actions still waiting in the queue, and its exceptions reach the
        // caller instead of the log.
        action();
        return;
    }
    HelperState& state = State();
    std::lock_guard lock(state.mutex);
    state.actions.push_back(std::move(action));
}

void MainThreadHelper::Awake() {
    HelperState& state = State();
    if (!state.instance) {
        state.instance = engine::Ref<MainThreadHelper>(this);
        engine::Player::Get().DontDestroyOnLoad(Owner());
        return;
    }
    if (state.instance.Get() != this) {
        // Destroys the whole owning object, so other components on a duplicate helper's object go
        // with it.
        engine::Destroy(&Owner());
    }
}

void MainThreadHelper::Update() {
    HelperState& state = State();
    if (state.instance.Get() != this) {
        return;
    }
    // Runs until the queue is empty, so work queued by other threads during the pass still runs in
    // this frame.
    for (;;) {
        std::function<void()> action;
        {
            // The lock ends with this block, before the action runs; other threads can keep
            // queueing during a long action.
            std::lock_guard lock(state.mutex);
            if (state.actions.empty()) {
                return;
            }
            action = std::move(state.actions.front());
            state.actions.pop_front();
        }
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what(), "MainThreadHelper queued action");
            // The failed action has already left the queue and is not retried. With A, B and C
            // queued and B throwing, A runs, B is logged and C waits for the next frame.
            return;
        } catch (...) {
            engine::Log::Exception("unknown exception", "MainThreadHelper queued action");
            return;
        }
    }
}

// Forgets the helper and drops pending actions, so work queued before the reset does not run after
// it.
NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    HelperState& state = State();
    state.instance.Reset();
    std::lock_guard lock(state.mutex);
    state.actions.clear();
})

} // namespace WySdk::Windows
