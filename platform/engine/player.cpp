/*
 * Drives the game frame by frame: Step turns the given time into scaled and unscaled clocks, then
 * runs posted work, component callbacks, routines and queued destroys one after another.
 * Components sit in one list per pass and remember their slot in each, so leaving a list only
 * blanks an entry, and the gaps are closed when no pass is running. Routines live in a slot vector
 * that follows the same idea: slots are emptied at once but removed after the resume loop. Scenes
 * are names stamped on root objects, which the player owns through shared pointers.
 */
#include "platform/engine/player.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/engine/component.h"
#include "platform/engine/frame_hooks.h"
#include "platform/engine/log.h"
#include "platform/engine/process_state.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"

namespace engine {
namespace {

// Call this only from inside a catch block: the bare throw rethrows the exception being handled,
// and with none active it ends the process.
void LogCaught(const char* where) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e.what(), where);
    } catch (...) {
        Log::Exception("unknown exception", where);
    }
}

} // namespace

NIB_PROCESS_RESET(ResetStage::Objects, [] { Player::Get().Reset(); })

Player::Player() {
    time_.realStart = Clocks::RealSeconds();
    for (PassList& list : passes_) {
        list.items.reserve(256);
    }
    routines_.reserve(64);
}

void Player::Step(double dt) {
    // The negated comparison also catches NaN, for which dt >= 0.0 is false; infinity is left to
    // isfinite.
    if (!(dt >= 0.0) || !std::isfinite(dt)) {
        Log::Warning("Player.Step: a negative or non-finite step counts as 0");
        dt = 0.0;
    }
    inFrame_ = true;
    // Raised before any work, so waits that compare against it see the new frame; frameCount rises
    // only at the end and is still 0 during step 1.
    ++time_.step;
    time_.unscaledDelta = static_cast<float>(dt);
    // The cap applies before the scale and to game time only. With dt 0.5, a maximum of 1/3 and a
    // scale of 2, delta is about 0.667 while unscaledDelta stays 0.5.
    const double scaled = std::min(dt, static_cast<double>(time_.maximumDelta)) * time_.timeScale;
    time_.delta = static_cast<float>(scaled);
    time_.gameTicks += detail::SecondsToTicks(scaled);
    time_.unscaledTicks += detail::SecondsToTicks(dt);

    RunQueued();
    RunFixedSteps();
    RunUpdate();
    RunRoutines();
    RunBeforeLateUpdateHooks(time_.delta);
    RunLate();
    RunRender();
    // Destroys come last, so an object queued for destruction earlier in the frame still gets its
    // late and render callbacks.
    RunDestroys();

    ++time_.frameCount;
    inFrame_ = false;
}

void Player::Post(std::function<void()> fn) {
    std::lock_guard lock(queueMutex_);
    queued_.push_back(std::move(fn));
}

void Player::RunQueued() {
    {
        std::lock_guard lock(queueMutex_);
        // Swapping under the lock and running outside it lets a queued function call Post without
        // deadlock; what it posts lands in queued_ and waits for the next frame.
        running_.swap(queued_);
    }
    for (auto& fn : running_) {
        try {
            fn();
        } catch (...) {
            LogCaught("main-thread queue");
        }
    }
    running_.clear();
}

namespace {

std::size_t IndexOf(ComponentPass pass) {
    return static_cast<std::size_t>(pass);
}

} // namespace

template <class F> void Player::ForEachIn(ComponentPass pass, F&& f) {
    // While the depth is above zero no list is compacted, so slots keep their positions even when
    // a callback starts another pass.
    ++passDepth_;
    // Components enabled during the pass join from the next pass on.
    const std::vector<Component*>& items = passes_[IndexOf(pass)].items;
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read by index on each turn, because a callback may enable components and make the vector
        // reallocate, or blank a later slot.
        Component* c = items[i];
        if (c != nullptr) {
            f(*c);
        }
    }
    --passDepth_;
    if (passDepth_ == 0) {
        CompactPasses(false);
    }
}

// Outside a pass a list is compacted once half of it is holes, so that disabling many components
// one by one stays linear; every pass compacts what it leaves behind.
void Player::CompactPasses(bool onlyHalfEmpty) {
    for (std::size_t p = 0; p < kComponentPassCount; ++p) {
        PassList& list = passes_[p];
        // With 10 entries, 4 holes are left alone (8 < 10) and 5 trigger compaction.
        if (list.holes == 0 || (onlyHalfEmpty && list.holes * 2 < list.items.size())) {
            continue;
        }
        std::size_t out = 0;
        for (Component* c : list.items) {
            if (c != nullptr) {
                // Enable order is kept and each moved component learns its new slot: [A, null, B]
                // becomes [A, B] and B's slot goes from 2 to 1. Writing in place works because out
                // never passes the entry being read.
                c->passSlots_[p] = static_cast<std::uint32_t>(out);
                list.items[out++] = c;
            }
        }
        list.items.resize(out);
        list.holes = 0;
    }
}

void Player::OnComponentActive(Component& c, bool active) {
    for (std::size_t p = 0; p < kComponentPassCount; ++p) {
        const auto pass = static_cast<ComponentPass>(p);
        if (!active) {
            // The kNotListed test keeps a repeated activation from listing a component twice. One
            // that was taken off and is enabled again joins at the end, not at its former place.
            UnlistSlot(c, pass);
        } else if (!c.HasLeft(pass) && c.passSlots_[p] == Component::kNotListed) {
            c.passSlots_[p] = static_cast<std::uint32_t>(passes_[p].items.size());
            passes_[p].items.push_back(&c);
        }
    }
    if (!active && passDepth_ == 0) {
        CompactPasses(true);
    }
}

void Player::Unlist(Component& c, ComponentPass pass) {
    UnlistSlot(c, pass);
    if (passDepth_ == 0) {
        CompactPasses(true);
    }
}

void Player::UnlistSlot(Component& c, ComponentPass pass) {
    const std::size_t p = IndexOf(pass);
    const std::uint32_t slot = c.passSlots_[p];
    if (slot == Component::kNotListed) {
        return;
    }
    // Blanked, not erased: erasing would shift later components away from their stored slots and
    // make a running pass skip one.
    passes_[p].items[slot] = nullptr;
    c.passSlots_[p] = Component::kNotListed;
    ++passes_[p].holes;
}

void Player::RunFixedSteps() {
    const std::int64_t fixed = detail::SecondsToTicks(time_.fixedDelta);
    // A step of zero or fewer ticks would never let the loop below catch up with game time.
    if (fixed <= 0) {
        return;
    }
    const float frameDelta = time_.delta;
    // Fixed time trails game time by less than one step, and the remainder carries over. With a
    // step of 0.02 s and 0.05 s of new game time, two steps run and 0.01 s is left for later
    // frames.
    while (time_.fixedTicks + fixed <= time_.gameTicks) {
        time_.fixedTicks += fixed;
        time_.delta = time_.fixedDelta;
        ForEachIn(ComponentPass::Fixed, [](Component& c) {
            // Start runs in the update pass, which follows the fixed steps, so a new component
            // gets its first FixedUpdate in a later frame at the earliest.
            if (c.started_) {
                c.Invoke(&Component::FixedUpdate, "FixedUpdate");
            }
        });
    }
    time_.delta = frameDelta;
}

void Player::RunUpdate() {
    // A component not started yet is on this list whatever it overrides: its Start runs here.
    ForEachIn(ComponentPass::Update, [](Component& c) {
        if (!c.started_) {
            // Set before the call, so Start is not run again if it fails or if a nested pass
            // reaches the component meanwhile.
            c.started_ = true;
            c.Invoke(&Component::Start, "Start");
            // Start may have switched its own component off; Update is then skipped.
            if (!c.activeEnabled_) {
                return;
            }
        }
        c.Invoke(&Component::Update, "Update");
    });
}

void Player::RunLate() {
    ForEachIn(ComponentPass::Late, [](Component& c) {
        if (c.started_) {
            c.Invoke(&Component::LateUpdate, "LateUpdate");
        }
    });
}

void Player::RunRender() {
    ForEachIn(ComponentPass::Render, [](Component& c) {
        if (c.started_) {
            c.Invoke(&Component::OnRender, "OnRender");
        }
    });
}

void Player::QueueDestroy(Object& obj) {
    // A weak reference does not prolong the object's life; if it is freed before the end of the
    // frame, RunDestroys finds nothing to lock and passes over it.
    pendingDestroys_.push_back(obj.weak_from_this());
}

void Player::RunDestroys() {
    // Destruction callbacks may queue more destroys; run until none is left.
    while (!pendingDestroys_.empty()) {
        // The batch is moved out first, because a callback that queues another destroy would
        // otherwise grow the vector being iterated.
        auto batch = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        for (auto& weak : batch) {
            if (auto obj = weak.lock()) {
                obj->DestroyNow();
            }
        }
    }
}

void Player::SendApplicationPause(bool paused) {
    ForEachIn(ComponentPass::Pause, [paused](Component& c) { c.InvokePause(paused); });
}

void Player::SendLowMemory() {
    ForEachIn(ComponentPass::LowMemory,
              [](Component& c) { c.Invoke(&Component::OnLowMemory, "OnLowMemory"); });
}

// Scenes

void Player::AddRoot(std::shared_ptr<SceneObject> obj) {
    obj->scene_ = activeScene_;
    roots_.push_back(std::move(obj));
}

// Hands ownership to the caller, or null when obj is not a root. The result may be the last owner,
// so dropping it can free the object.
std::shared_ptr<SceneObject> Player::TakeRoot(SceneObject& obj) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&obj](const auto& r) { return r.get() == &obj; });
    if (it == roots_.end()) {
        return nullptr;
    }
    auto taken = std::move(*it);
    roots_.erase(it);
    return taken;
}

void Player::LoadScene(const std::string& name) {
    // Iterates over a copy, which keeps each root alive and the loop valid if destruction changes
    // roots_.
    auto roots = roots_;
    for (auto& root : roots) {
        if (root->scene_ != kDontDestroyOnLoadScene) {
            root->DestroyNow();
        }
    }
    // Switched after the destroys and before the builder, so that AddRoot stamps the builder's
    // objects with the new scene.
    activeScene_ = name;
    time_.levelLoadTicks = time_.gameTicks;
    if (auto it = sceneBuilders_.find(name); it != sceneBuilders_.end()) {
        // Copied so that a builder that registers a replacement under its own name does not
        // overwrite the function being run.
        auto builder = it->second;
        try {
            builder();
        } catch (...) {
            LogCaught("scene builder");
        }
    }
}

void Player::UnloadScene(const std::string& name) {
    auto roots = roots_;
    for (auto& root : roots) {
        if (root->scene_ == name) {
            root->DestroyNow();
        }
    }
}

void Player::RegisterSceneBuilder(const std::string& name, std::function<void()> builder) {
    sceneBuilders_[name] = std::move(builder);
}

void Player::DontDestroyOnLoad(SceneObject& obj) {
    // The mark goes on the root, since LoadScene looks at roots only; the whole tree above and
    // below obj is therefore kept.
    obj.Root().scene_ = kDontDestroyOnLoadScene;
}

std::vector<SceneObject*> Player::RootObjects(const std::string& scene) const {
    const std::string& wanted = scene.empty() ? activeScene_ : scene;
    std::vector<SceneObject*> out;
    for (const auto& root : roots_) {
        if (root->scene_ == wanted && !root->IsDestroyed()) {
            out.push_back(root.get());
        }
    }
    return out;
}

SceneObject* Player::FindObject(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != head || root->IsDestroyed()) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root.get();
        }
        // For "a/b/c" the root named "a" is asked for "b/c". If it has no such child, the search
        // goes on with the next root of the same name.
        if (SceneObject* found = root->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

// Routines

RoutineHandle Player::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) {
        return {};
    }
    const std::uint64_t id = nextRoutineId_++;
    routines_.push_back({id, h, &owner, owner.weak_from_this(), false, false});
    const std::size_t index = routines_.size() - 1;
    // The first step runs right here, before the caller has the handle, so a short routine can
    // already be over when this returns.
    ResumeRoutine(routines_[index]);
    return {id};
}

bool Player::ResumeRoutine(RoutineSlot& slotRef) {
    // slotRef must be an element of routines_. Its index stays usable when the vector reallocates
    // during the step, whereas the reference does not.
    const std::size_t index = static_cast<std::size_t>(&slotRef - routines_.data());
    Routine::Handle h = slotRef.handle;
    // While this is set FreeRoutine only marks the slot, so a routine that stops itself is not
    // destroyed in the middle of its own step.
    slotRef.running = true;
    h.resume(); // may start routines and so move the slot vector
    RoutineSlot& slot = routines_[index];
    slot.running = false;
    if (auto error = h.promise().error) {
        h.promise().error = nullptr;
        try {
            std::rethrow_exception(error);
        } catch (...) {
            LogCaught("routine");
        }
        FreeRoutine(slot);
        return false;
    }
    if (h.done() || slot.stopped) {
        FreeRoutine(slot);
        return false;
    }
    return true;
}

bool Player::WaitIsOver(const RoutineWait& wait) const {
    switch (wait.kind) {
    case RoutineWait::Kind::None:
        return true;
    case RoutineWait::Kind::NextFrame:
        // With afterStep 5 the wait holds through step 5 and ends in step 6.
        return time_.step > wait.afterStep;
    case RoutineWait::Kind::Seconds:
        // Game ticks stand still at a time scale of 0, so this wait freezes then, while a
        // RealSeconds wait goes on.
        return time_.gameTicks >= wait.untilTicks;
    case RoutineWait::Kind::RealSeconds:
        return detail::RealTicks() >= wait.untilTicks;
    case RoutineWait::Kind::Predicate:
        return time_.step > wait.afterStep && wait.ready();
    }
    return true;
}

void Player::RunRoutines() {
    // Routines started during the loop have had their first step in StartRoutine and are not
    // looked at again until the next frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!routines_[i].handle || routines_[i].stopped) {
            continue;
        }
        // The locked pointer also keeps the owner alive while its routine is resumed below.
        auto owner = routines_[i].ownerLife.lock();
        if (!owner || owner->IsDestroyed()) {
            FreeRoutine(routines_[i]);
            continue;
        }
        bool over = false;
        // A predicate is caller code and may throw; that ends its routine, and the others still
        // run.
        try {
            over = WaitIsOver(routines_[i].handle.promise().wait);
        } catch (...) {
            LogCaught("routine wait");
            FreeRoutine(routines_[i]);
            continue;
        }
        if (over) {
            ResumeRoutine(routines_[i]);
        }
    }
    // Emptied slots are removed only here, after the loop, so the indexes used above and in
    // ResumeRoutine stay valid.
    std::erase_if(routines_, [](const RoutineSlot& s) { return !s.handle; });
}

void Player::FreeRoutine(RoutineSlot& slot) {
    slot.stopped = true;
    if (slot.running || !slot.handle) {
        return; // a running routine is freed when its step returns
    }
    // The slot is emptied before the coroutine is destroyed: destructors of its locals may stop
    // routines again, and must not find this handle a second time.
    auto h = std::exchange(slot.handle, {});
    h.destroy();
}

void Player::StopRoutine(RoutineHandle handle) {
    for (auto& slot : routines_) {
        if (slot.id == handle.id) {
            FreeRoutine(slot);
            return;
        }
    }
}

void Player::StopRoutinesOf(const Component& owner) {
    for (auto& slot : routines_) {
        if (slot.owner == &owner && slot.handle) {
            FreeRoutine(slot);
        }
    }
}

bool Player::RoutineRunning(RoutineHandle handle) const {
    for (const auto& slot : routines_) {
        if (slot.id == handle.id) {
            return slot.handle && !slot.stopped;
        }
    }
    return false;
}

void Player::Reset() {
    auto roots = roots_;
    for (auto& root : roots) {
        root->DestroyNow();
    }
    roots_.clear();
    for (auto& slot : routines_) {
        // Cleared so that FreeRoutine destroys the coroutine now and does not defer to the end of
        // a step.
        slot.running = false;
        FreeRoutine(slot);
    }
    // nextRoutineId_ keeps counting, so a handle from before the reset cannot match a later
    // routine.
    routines_.clear();
    for (std::size_t p = 0; p < kComponentPassCount; ++p) {
        for (Component* c : passes_[p].items) {
            if (c != nullptr) {
                // Components that outlive the reset must forget their slot, or a later disable
                // would index into an emptied list.
                c->passSlots_[p] = Component::kNotListed;
            }
        }
        passes_[p].items.clear();
        passes_[p].holes = 0;
    }
    pendingDestroys_.clear();
    {
        std::lock_guard lock(queueMutex_);
        queued_.clear();
    }
    sceneBuilders_.clear();
    activeScene_ = "Main";
    time_ = TimeState{};
    time_.realStart = Clocks::RealSeconds();
    inFrame_ = false;
}

} // namespace engine
