/*
 * Simulates event playback on a clock of its own, with all data in one process-wide State.
 * PostEvent adds an entry to the playing list, and RenderAudio advances the clock by the game time
 * passed and finishes the entries that reached their length. Seek, pause and resume only rebase an
 * entry's position, so nothing is updated per event and frame. Init must run before banks load or
 * events post, and an object must be registered before events are posted on it.
 */
#include "platform/audio/sound_engine.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/engine/json_reader.h"
#include "platform/engine/log.h"
#include "platform/engine/process_state.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"

namespace audio {

namespace {

struct GameObject {
    std::string name;
    bool isListener = false;
    std::uint32_t listenerId = 0;
    bool isDefaultListener = false;
    bool useDefaultListeners = true;
    bool environmentAware = true;
};

struct PlayingEvent {
    PlayingId id = kInvalidPlayingId;
    std::string name;
    GameObjectId gameObject = 0;
    std::uint32_t callbackMask = 0;
    EventCallback callback;
    // Seconds, copied from the event table when posted, so later table changes do not affect an
    // event already playing. A negative length does not run out.
    double length = 1.0;
    // Position at baseClock; the position moves with the clock unless paused.
    double basePosition = 0.0;
    double baseClock = 0.0;
    bool paused = false;
};

struct State {
    bool initialized = false;
    bool suspended = false;
    // Seconds of audio time. It is kept apart from game time so that it can stand still while
    // suspended.
    double clock = 0.0;
    double lastGameTime = 0.0;
    // Starts at 1 because 0 is kInvalidPlayingId.
    PlayingId nextId = 1;
    std::vector<std::string> banks;
    std::vector<std::string> basePaths;
    std::map<GameObjectId, GameObject> objects;
    std::vector<PlayingEvent> playing;
    // Keyed by parameter name and object; global values use kGlobalObject as the object.
    std::map<std::pair<std::string, GameObjectId>, float> rtpc;
    std::map<std::pair<GameObjectId, GameObjectId>, float> busVolumes;
    std::map<std::string, double> lengths;
    double defaultLength = 1.0;
    std::vector<PostRecord> posts;
    std::vector<SeekRecord> seeks;
    std::vector<ActionRecord> actions;
};

// A function-local static is built on first use, so callers do not depend on the order in which
// static objects are initialized.
State& S() {
    static State state;
    return state;
}

// A running event posted at clock 10 with base position 0 is at 2.5 when the clock reads 12.5. A
// paused one stays at basePosition.
double PositionOf(const PlayingEvent& e) {
    return e.paused ? e.basePosition : e.basePosition + (S().clock - e.baseClock);
}

// The pointer leads into the playing vector, so posting or finishing an event can invalidate it.
PlayingEvent* Find(PlayingId id) {
    auto& playing = S().playing;
    auto it =
        std::find_if(playing.begin(), playing.end(), [id](const PlayingEvent& e) { return e.id == id; });
    return it == playing.end() ? nullptr : &*it;
}

// Removes the event, then delivers its end-of-event callback when asked for.
void Finish(PlayingId id) {
    auto& playing = S().playing;
    auto it =
        std::find_if(playing.begin(), playing.end(), [id](const PlayingEvent& e) { return e.id == id; });
    if (it == playing.end()) {
        return;
    }
    // The entry is moved out and erased before the callback runs, because the callback may post or
    // stop events and so change the vector. Inside the callback the event already counts as not
    // playing.
    PlayingEvent ended = std::move(*it);
    playing.erase(it);
    // A callback whose mask lacks the EndOfEvent bit is not called.
    if (ended.callback && (ended.callbackMask & static_cast<std::uint32_t>(CallbackType::EndOfEvent)) != 0) {
        ended.callback(CallbackType::EndOfEvent, CallbackInfo{ended.id, ended.name, ended.gameObject});
    }
}

} // namespace

std::function<void(const std::string& tag, double seconds)> SoundEngine::LoadCostHook;

// Further calls return Success without reading the table again. A missing or invalid table does
// not make the start fail; lengths then stay as they were.
Result SoundEngine::Init() {
    auto& s = S();
    if (s.initialized) {
        return Result::Success;
    }
    s.initialized = true;
    // Without this the first render would add all game time before Init to the clock. With Init at
    // 30 s and a render at 30.02 s, the clock moves by 0.02 s.
    s.lastGameTime = engine::Time::GameTime();
    if (auto table = engine::Resources::LoadText("audio_events")) {
        if (!LoadEventTable(table->text())) {
            engine::Log::Warning("audio: the event table audio_events is not valid JSON");
        }
    }
    return Result::Success;
}

bool SoundEngine::IsInitialized() {
    return S().initialized;
}

void SoundEngine::RenderAudio() {
    auto& s = S();
    if (!s.initialized) {
        return;
    }
    const double now = engine::Time::GameTime();
    // Game time that stands still or goes backwards leaves the clock alone.
    if (!s.suspended && now > s.lastGameTime) {
        s.clock += now - s.lastGameTime;
    }
    // Updated while suspended too, so that suspended time is not added in one jump later.
    s.lastGameTime = now;
    // Callbacks may post and stop events, so collect the due ids first.
    std::vector<PlayingId> due;
    for (const auto& e : s.playing) {
        // A zero length is due at the next render, not inside PostEvent.
        if (e.length >= 0.0 && PositionOf(e) >= e.length) {
            due.push_back(e.id);
        }
    }
    // Finish looks up the id again and ignores one that an earlier callback already removed.
    for (PlayingId id : due) {
        Finish(id);
    }
}

Result SoundEngine::LoadBank(const std::string& bankName) {
    auto& s = S();
    if (!s.initialized) {
        return Result::Fail;
    }
    const auto start = std::chrono::steady_clock::now();
    // A bank is listed once however often it is loaded, so a single UnloadBank removes it. A
    // repeated load still succeeds and still reports its cost.
    if (std::find(s.banks.begin(), s.banks.end(), bankName) == s.banks.end()) {
        s.banks.push_back(bankName);
    }
    if (LoadCostHook) {
        LoadCostHook(bankName,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return Result::Success;
}

Result SoundEngine::UnloadBank(const std::string& bankName) {
    auto& banks = S().banks;
    auto it = std::find(banks.begin(), banks.end(), bankName);
    if (it == banks.end()) {
        return Result::BankNotLoaded;
    }
    banks.erase(it);
    return Result::Success;
}

bool SoundEngine::IsBankLoaded(const std::string& bankName) {
    const auto& banks = S().banks;
    return std::find(banks.begin(), banks.end(), bankName) != banks.end();
}

Result SoundEngine::AddBasePath(const std::string& path) {
    if (path.empty()) {
        return Result::Fail;
    }
    S().basePaths.push_back(path);
    return Result::Success;
}

const std::vector<std::string>& SoundEngine::BasePaths() {
    return S().basePaths;
}

Result SoundEngine::RegisterGameObj(GameObjectId id, const std::string& name) {
    // This id stands for the global parameter scope, so no object may take it.
    if (id == kGlobalObject) {
        return Result::InvalidId;
    }
    // Registering a known id again only changes its name; listener and emitter settings stay.
    S().objects[id].name = name;
    return Result::Success;
}

Result SoundEngine::UnregisterGameObj(GameObjectId id) {
    auto& s = S();
    if (s.objects.erase(id) == 0) {
        return Result::InvalidId;
    }
    // Events on a removed object stop without callbacks.
    std::erase_if(s.playing, [id](const PlayingEvent& e) { return e.gameObject == id; });
    return Result::Success;
}

bool SoundEngine::IsRegistered(GameObjectId id) {
    return S().objects.contains(id);
}

Result SoundEngine::AddListener(GameObjectId id, std::uint32_t listenerId, bool isDefault) {
    auto it = S().objects.find(id);
    // The object must be registered already. Calling again for the same object replaces its
    // listener id and default flag.
    if (it == S().objects.end() || listenerId == 0) {
        return Result::InvalidId;
    }
    it->second.isListener = true;
    it->second.listenerId = listenerId;
    it->second.isDefaultListener = isDefault;
    return Result::Success;
}

bool SoundEngine::IsListener(GameObjectId id) {
    auto it = S().objects.find(id);
    return it != S().objects.end() && it->second.isListener;
}

Result SoundEngine::SetEmitterOptions(GameObjectId id, bool useDefaultListeners, bool environmentAware) {
    auto it = S().objects.find(id);
    if (it == S().objects.end()) {
        return Result::InvalidId;
    }
    it->second.useDefaultListeners = useDefaultListeners;
    it->second.environmentAware = environmentAware;
    return Result::Success;
}

// False for an unregistered object, although a registered one starts with true.
bool SoundEngine::UsesDefaultListeners(GameObjectId id) {
    auto it = S().objects.find(id);
    return it != S().objects.end() && it->second.useDefaultListeners;
}

bool SoundEngine::IsEnvironmentAware(GameObjectId id) {
    auto it = S().objects.find(id);
    return it != S().objects.end() && it->second.environmentAware;
}

PlayingId SoundEngine::PostEvent(const std::string& eventName, GameObjectId gameObject,
                                 std::uint32_t callbackMask, EventCallback callback) {
    return PostEvent(eventName, gameObject, callbackMask, std::move(callback), {}, kInvalidPlayingId);
}

// Rejected posts return kInvalidPlayingId and leave no record. The external sources are neither
// used nor recorded.
PlayingId SoundEngine::PostEvent(const std::string& eventName, GameObjectId gameObject,
                                 std::uint32_t callbackMask, EventCallback callback,
                                 const std::vector<ExternalSourceInfo>& externalSources,
                                 PlayingId playingId) {
    (void)externalSources;
    auto& s = S();
    if (!s.initialized || !s.objects.contains(gameObject) || eventName.empty()) {
        return kInvalidPlayingId;
    }
    PlayingEvent e;
    e.id = s.nextId++;
    e.name = eventName;
    e.gameObject = gameObject;
    e.callbackMask = callbackMask;
    e.callback = std::move(callback);
    // The length is fixed here, so SetEventLength affects later posts only.
    e.length = EventLength(eventName);
    e.baseClock = s.clock;
    s.playing.push_back(std::move(e));
    // The entry was moved into the list, so its id is read from there. The playingId argument is
    // kept only in the record; the event runs under the new id.
    s.posts.push_back(PostRecord{eventName, gameObject, s.playing.back().id, playingId});
    return s.playing.back().id;
}

Result SoundEngine::SeekOnEvent(const std::string& eventName, GameObjectId gameObject, int positionMs,
                                PlayingId playingId) {
    // Recorded before the checks, so Seeks also lists seeks that fail. The game object is recorded
    // but not compared with the event's.
    S().seeks.push_back(SeekRecord{eventName, gameObject, positionMs, playingId});
    PlayingEvent* e = Find(playingId);
    if (e == nullptr || e->name != eventName || positionMs < 0) {
        return Result::Fail;
    }
    // Both base values change together, so the position is exactly the target now: 1500 ms gives
    // 1.5. The target is not clamped; one at or past the length makes the next render end the
    // event.
    e->basePosition = positionMs / 1000.0;
    e->baseClock = S().clock;
    return Result::Success;
}

Result SoundEngine::ExecuteActionOnEvent(const std::string& eventName, ActionOnEvent action,
                                         GameObjectId gameObject, int transitionMs, CurveInterpolation curve,
                                         PlayingId playingId) {
    // Failed actions are recorded too. Transition time and curve are only recorded; the action
    // takes effect at once.
    S().actions.push_back(ActionRecord{eventName, action, gameObject, transitionMs, curve, playingId});
    PlayingEvent* e = Find(playingId);
    if (e == nullptr || e->name != eventName) {
        return Result::Fail;
    }
    switch (action) {
    case ActionOnEvent::Stop:
        // A stopped event ends without its callback, as after a cancel.
        e->callback = nullptr;
        // This erases the entry, so e must not be used afterwards.
        Finish(playingId);
        break;
    case ActionOnEvent::Pause:
        if (!e->paused) {
            // Must be computed before paused is set, since PositionOf then returns the old
            // basePosition. An event posted at clock 10 and paused at 12 keeps position 2; resumed
            // at 20, it is at 3 when the clock reads 21.
            e->basePosition = PositionOf(*e);
            e->paused = true;
        }
        break;
    case ActionOnEvent::Resume:
        // Resuming a running event must not move baseClock, or the time played since then would be
        // lost.
        if (e->paused) {
            e->paused = false;
            e->baseClock = S().clock;
        }
        break;
    }
    return Result::Success;
}

// The event keeps playing and later ends silently.
void SoundEngine::CancelEventCallback(PlayingId playingId) {
    if (PlayingEvent* e = Find(playingId)) {
        e->callback = nullptr;
    }
}

Result SoundEngine::SetRTPCValue(const std::string& name, float value, GameObjectId gameObject) {
    // The global scope needs no registration; any other id does.
    if (gameObject != kGlobalObject && !S().objects.contains(gameObject)) {
        return Result::InvalidId;
    }
    S().rtpc[{name, gameObject}] = value;
    return Result::Success;
}

// A parameter set only globally is not found through an object's id; the caller gets defaultValue.
float SoundEngine::GetRTPCValue(const std::string& name, GameObjectId gameObject, float defaultValue) {
    auto it = S().rtpc.find({name, gameObject});
    return it == S().rtpc.end() ? defaultValue : it->second;
}

Result SoundEngine::SetGameObjectOutputBusVolume(GameObjectId emitter, GameObjectId listener, float volume) {
    if (!S().objects.contains(emitter) || !S().objects.contains(listener)) {
        return Result::InvalidId;
    }
    // The pair is ordered: the volume from A to B is separate from that of B to A.
    S().busVolumes[{emitter, listener}] = volume;
    return Result::Success;
}

float SoundEngine::OutputBusVolume(GameObjectId emitter, GameObjectId listener) {
    auto it = S().busVolumes.find({emitter, listener});
    return it == S().busVolumes.end() ? 1.0f : it->second;
}

Result SoundEngine::Suspend(bool renderAnyway) {
    // Rendering anyway keeps the clock going; without it time stands still.
    S().suspended = !renderAnyway;
    return Result::Success;
}

Result SoundEngine::WakeupFromSuspend() {
    S().suspended = false;
    // Drops the time since the last render, even if no render ran while suspended. With the last
    // render at 5 s and a wake-up at 65 s, a render at 65.02 s adds only 0.02 s.
    S().lastGameTime = engine::Time::GameTime();
    return Result::Success;
}

// Stays false after Suspend(true), which keeps the clock running.
bool SoundEngine::IsSuspended() {
    return S().suspended;
}

void SoundEngine::SetEventLength(const std::string& eventName, double seconds) {
    S().lengths[eventName] = seconds;
}

void SoundEngine::SetDefaultEventLength(double seconds) {
    S().defaultLength = seconds;
}

double SoundEngine::EventLength(const std::string& eventName) {
    auto it = S().lengths.find(eventName);
    return it == S().lengths.end() ? S().defaultLength : it->second;
}

// Entries are merged into the current lengths: names the table does not mention keep theirs, and
// members of the wrong type are skipped.
bool SoundEngine::LoadEventTable(std::string_view json) {
    const auto parsed = engine::ParseJson<nlohmann::json>(json);
    if (!parsed || !parsed->is_object()) {
        return false;
    }
    const nlohmann::json& doc = *parsed;
    if (auto it = doc.find("default"); it != doc.end() && it->is_number()) {
        S().defaultLength = it->get<double>();
    }
    if (auto it = doc.find("events"); it != doc.end() && it->is_object()) {
        for (const auto& [name, length] : it->items()) {
            if (length.is_number()) {
                S().lengths[name] = length.get<double>();
            }
        }
    }
    return true;
}

// Refers to the live list, which grows with further posts and is emptied by a process reset.
const std::vector<PostRecord>& SoundEngine::Posts() {
    return S().posts;
}
const std::vector<SeekRecord>& SoundEngine::Seeks() {
    return S().seeks;
}
const std::vector<ActionRecord>& SoundEngine::Actions() {
    return S().actions;
}

bool SoundEngine::IsPlaying(PlayingId playingId) {
    return Find(playingId) != nullptr;
}

bool SoundEngine::IsPaused(PlayingId playingId) {
    const PlayingEvent* e = Find(playingId);
    return e != nullptr && e->paused;
}

int SoundEngine::PlayingCount() {
    return static_cast<int>(S().playing.size());
}

// Works whatever the length or pause state, so it can also end an event with a negative length.
bool SoundEngine::EndEvent(PlayingId playingId) {
    if (Find(playingId) == nullptr) {
        return false;
    }
    Finish(playingId);
    return true;
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    // Playing events are dropped without callbacks, and Init has to run again. The hook lives
    // outside State, so it is cleared separately.
    S() = State{};
    SoundEngine::LoadCostHook = nullptr;
})

} // namespace audio
