#pragma once
// SoundEngine: the interactive-audio middleware's calls (banks, game objects, events, game
// parameters, bus volumes, suspend). Nothing is heard: every call is recorded for tests to read,
// and posted events end after their length in the event table (game time, paused time excluded),
// when RenderAudio runs. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace audio {

// Id of a playing event; 0 is no event.
using PlayingId = std::uint32_t;
// Id of a registered game object (the scene object's id).
using GameObjectId = std::uint64_t;

// The global scope for game parameters.
inline constexpr GameObjectId kGlobalObject = ~GameObjectId{0};
// Returned when an event could not be posted.
inline constexpr PlayingId kInvalidPlayingId = 0;

// Result codes of the middleware calls.
enum class Result { Success = 1, Fail = 2, InvalidId = 14, BankNotLoaded = 15 };
// Callback kinds a post can ask for.
enum class CallbackType : std::uint32_t { EndOfEvent = 1 };
// Actions on a playing event.
enum class ActionOnEvent { Stop = 0, Pause = 1, Resume = 2 };
// Fade curves of an action.
enum class CurveInterpolation { Linear = 4, Constant = 9 };

// What an event callback receives.
struct CallbackInfo {
    PlayingId playingId = kInvalidPlayingId;
    std::string eventName;
    GameObjectId gameObject = 0;
};
// An event callback.
using EventCallback = std::function<void(CallbackType type, const CallbackInfo& info)>;
// One external source given with a post.
struct ExternalSourceInfo {
    std::string cookie;
    std::string file;
};

// One recorded post.
struct PostRecord {
    std::string eventName;
    GameObjectId gameObject = 0;
    PlayingId playingId = kInvalidPlayingId;
    // The playing id the caller asked to reuse, or 0.
    PlayingId reusedId = kInvalidPlayingId;
};
// One recorded seek.
struct SeekRecord {
    std::string eventName;
    GameObjectId gameObject = 0;
    int positionMs = 0;
    PlayingId playingId = kInvalidPlayingId;
};
// One recorded action.
struct ActionRecord {
    std::string eventName;
    ActionOnEvent action = ActionOnEvent::Stop;
    GameObjectId gameObject = 0;
    int transitionMs = 0;
    CurveInterpolation curve = CurveInterpolation::Linear;
    PlayingId playingId = kInvalidPlayingId;
};

class SoundEngine {
public:
    // Reports how long loading a tagged bank took, in seconds; filled by the game loader.
    static std::function<void(const std::string& tag, double seconds)> LoadCostHook;

    // Starts the engine: reads the event table from the resource "audio_events" when present.
    static Result Init();
    static bool IsInitialized();
    // Delivers due end-of-event callbacks, advancing the engine clock to the game time.
    static void RenderAudio();

    // Banks by name; loading reports its cost through LoadCostHook with the bank name as tag.
    static Result LoadBank(const std::string& bankName);
    static Result UnloadBank(const std::string& bankName);
    static bool IsBankLoaded(const std::string& bankName);
    // Adds a folder where banks are looked up.
    static Result AddBasePath(const std::string& path);
    static const std::vector<std::string>& BasePaths();

    // Game objects.
    static Result RegisterGameObj(GameObjectId id, const std::string& name);
    static Result UnregisterGameObj(GameObjectId id);
    static bool IsRegistered(GameObjectId id);
    // Marks an object as a listener with its listener id (any number; 0 is invalid).
    static Result AddListener(GameObjectId id, std::uint32_t listenerId, bool isDefault);
    static bool IsListener(GameObjectId id);
    // Whether an emitter object uses the default listeners and environments.
    static Result SetEmitterOptions(GameObjectId id, bool useDefaultListeners, bool environmentAware);
    static bool UsesDefaultListeners(GameObjectId id);
    static bool IsEnvironmentAware(GameObjectId id);

    // Posts an event on a registered object; the callback gets the kinds in callbackMask.
    static PlayingId PostEvent(const std::string& eventName, GameObjectId gameObject,
                               std::uint32_t callbackMask, EventCallback callback);
    // Posts again, reusing a playing id when it is not 0.
    static PlayingId PostEvent(const std::string& eventName, GameObjectId gameObject,
                               std::uint32_t callbackMask, EventCallback callback,
                               const std::vector<ExternalSourceInfo>& externalSources, PlayingId playingId);
    // Moves a playing event to positionMs from its start.
    static Result SeekOnEvent(const std::string& eventName, GameObjectId gameObject, int positionMs,
                              PlayingId playingId);
    static Result ExecuteActionOnEvent(const std::string& eventName, ActionOnEvent action,
                                       GameObjectId gameObject, int transitionMs, CurveInterpolation curve,
                                       PlayingId playingId);
    // Drops the callback of a playing event.
    static void CancelEventCallback(PlayingId playingId);

    // Game parameters, global (kGlobalObject) or per object.
    static Result SetRTPCValue(const std::string& name, float value, GameObjectId gameObject = kGlobalObject);
    // The value last set, or defaultValue.
    static float GetRTPCValue(const std::string& name, GameObjectId gameObject = kGlobalObject,
                              float defaultValue = 0.0f);

    // Output-bus volume from an emitter towards a listener.
    static Result SetGameObjectOutputBusVolume(GameObjectId emitter, GameObjectId listener, float volume);
    // The volume last set, or 1.
    static float OutputBusVolume(GameObjectId emitter, GameObjectId listener);

    // Stops the audio clock; renderAnyway is recorded.
    static Result Suspend(bool renderAnyway);
    static Result WakeupFromSuspend();
    static bool IsSuspended();

    // Event lengths in seconds; unknown events take the default (1 s unless set).
    static void SetEventLength(const std::string& eventName, double seconds);
    static void SetDefaultEventLength(double seconds);
    static double EventLength(const std::string& eventName);
    // Reads {"default": s, "events": {"name": s}}; returns false and changes nothing on bad JSON.
    static bool LoadEventTable(std::string_view json);

    // Test views: the calls made, in order.
    static const std::vector<PostRecord>& Posts();
    static const std::vector<SeekRecord>& Seeks();
    static const std::vector<ActionRecord>& Actions();
    // Whether the playing id is posted, not stopped and not ended.
    static bool IsPlaying(PlayingId playingId);
    static bool IsPaused(PlayingId playingId);
    // Number of events playing now.
    static int PlayingCount();
    // Ends a playing event now, delivering its end-of-event callback; false when it is not playing.
    static bool EndEvent(PlayingId playingId);
};

} // namespace audio
