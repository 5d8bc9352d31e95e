#pragma once
// CheckUpdateState: the load state CheckUpdate. It asks the game server once per process which
// content version is current (one POST of the update-check request in the "nib" framing to
// "/account", 2 s time-out) and evaluates the answer: an accepted result moves to Updating,
// everything else (transport failure, time-out, HTTP error, framing error, errCode not 0, retCode
// not 200, an answer of the wrong shape, an unreadable version file) is logged as a warning or an
// error and moves to StartJS. No-patch builds still send the check but never evaluate it.
//
// The static operations let the Init state start the check early when consent is on record; the
// state then only waits for the answer. The answer is evaluated once per visit of the state, so
// its analytics load steps are reported once. Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>

#include "shell/load/base_game_load_state.h"

namespace NibGame {

class CheckUpdateState : public BaseGameLoadState {
public:
    // Preference key of the cached game-server user id.
    static constexpr std::string_view Key_NibUidCache = "NibUidCache";
    // Seconds the update-check request may take.
    static constexpr std::int32_t RequestTimeoutSeconds = 2;

    // True once the check was started in this process; never cleared.
    static bool SendCheckUpdated();

    // True exactly when the user's consent is on record.
    static bool CanDoEarly(const GameLoadConext& conext);
    // With consent on record, gives the platform SDK the stored consent; otherwise nothing.
    static void PrepareDo(const GameLoadConext& conext);
    // Starts the check: marks it sent, reads the installed content version (the sandbox version
    // file, else the shipped one, both as local files) and sends the request. A failed read logs
    // an error and counts as a failed answer.
    static void Do(const std::shared_ptr<GameLoadConext>& conext);
    // Builds and sends the update-check request for resVersion; its callback stores the raw answer
    // in the context's CheckUpdateResponse. Without an HTTP module the answer counts as failed.
    static void Request(const std::shared_ptr<GameLoadConext>& conext, std::string_view resVersion);

protected:
    // Starts the check unless it was started, then runs the per-frame step once.
    void OnEnter() override;
    // No-patch builds move to StartJS; otherwise a received answer is evaluated once.
    void OnUpdate(float dt) override;

private:
    void Evaluate();
    void Fail();
};

} // namespace NibGame
